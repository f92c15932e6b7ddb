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
        handlers_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler)}));
        return token;
    }

    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const auto& e) { return e->token == token; });
    }

    void Clear() { handlers_.clear(); }

    void operator()(Args... args) { Invoke(args...); }

    // Raises the event for the handlers subscribed when it starts: changes made
    // by a handler take effect from the next raise.
    void Invoke(Args... args) {
        if (handlers_.empty()) return;
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry->handler(args...);
    }

    size_t Count() const { return handlers_.size(); }
    bool Empty() const { return handlers_.empty(); }

  private:
    struct Entry {
        Token token;
        Handler handler;
    };

    std::vector<std::shared_ptr<Entry>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace engine
