#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Multicast callback. Subscribe returns a token for Unsubscribe; handlers added
// or removed while the event is being raised take effect from the next raise.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        const Token token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }

    void Unsubscribe(Token token) {
        for (auto& entry : handlers_) {
            if (entry.token == token) entry.token = 0;
        }
        if (raising_ == 0) Compact();
    }

    void Clear() {
        for (auto& entry : handlers_) entry.token = 0;
        if (raising_ == 0) Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].token == 0) continue;
            // Copy: the handler may unsubscribe itself while it runs.
            Handler handler = handlers_[i].handler;
            handler(args...);
        }
        if (--raising_ == 0) Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (const auto& entry : handlers_) n += entry.token != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

  private:
    struct Entry {
        Token token;
        Handler handler;
    };

    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
    }

    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace engine
