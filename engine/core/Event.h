#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Multicast callback. Subscribe returns a token for Unsubscribe.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        const Token token = ++lastToken_;
        Writable().push_back(Entry{token, std::move(handler)});
        return token;
    }

    void Unsubscribe(Token token) {
        if (!handlers_) return;
        std::erase_if(Writable(), [token](const Entry& e) { return e.token == token; });
    }

    void Clear() { handlers_.reset(); }

    void operator()(Args... args) { Invoke(args...); }

    // Raises the event for the handlers subscribed when it starts: changes made
    // by a handler take effect from the next raise. Raising holds the list it
    // found (a handler that changes it writes a new one), so it allocates nothing,
    // and it goes on safely when a handler destroys the event's owner.
    void Invoke(Args... args) {
        if (Empty()) return;
        const std::shared_ptr<const List> raising = handlers_;
        for (const Entry& entry : *raising) entry.handler(args...);
    }

    size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    bool Empty() const { return Count() == 0; }

  private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // The list to change: in place, unless a raise (or a copy of the event) holds it too.
    List& Writable() {
        if (!handlers_)
            handlers_ = std::make_shared<List>();
        else if (handlers_.use_count() > 1)
            handlers_ = std::make_shared<List>(*handlers_);
        return *handlers_;
    }

    std::shared_ptr<List> handlers_;
    Token lastToken_ = 0;
};

}  // namespace engine
