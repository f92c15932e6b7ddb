/*
 * Routes signals by type through a chain of buses. Subscribing and firing both look for a
 * declaration on this bus first and otherwise pass the call to the parent, so the nearest
 * declaration handles the signal. The subscription is stored there, and each bus passed on the way
 * records in forwarded_ how its own token maps to its parent's, which Unsubscribe and the
 * destructor follow back.
 */
#include "engine/di/SignalBus.h"

#include "engine/core/Log.h"
#include "engine/di/SignalError.h"

namespace engine {

SignalBus::SignalBus(std::string name, std::shared_ptr<SignalBus> parent)
    : name_(std::move(name)), parent_(parent) {}

SignalBus::~SignalBus() {
    const auto parent = parent_.lock();
    if (!parent) return;
    for (const auto& [ours, theirs] : forwarded_) parent->Unsubscribe(theirs);
}

SignalBus::Declaration& SignalBus::DeclareRaw(const std::type_info& type, std::string name) {
    // Declaring a type again finds the existing entry: its subscriptions and optional flag stay,
    // and only the name is replaced.
    Declaration& declaration = declarations_[type];
    declaration.name = std::move(name);
    return declaration;
}

const SignalBus* SignalBus::FindOwner(const std::type_info& type) const {
    for (const SignalBus* bus = this; bus;) {
        if (bus->declarations_.count(type)) return bus;
        const auto parent = bus->parent_.lock();
        bus = parent.get();
    }
    return nullptr;
}

SignalBus::Token SignalBus::SubscribeRaw(const std::type_info& type, const std::string& name,
                                         std::function<void(void*)> handler) {
    const Token token = ++lastToken_;
    if (auto it = declarations_.find(type); it != declarations_.end()) {
        it->second.subscriptions.push_back(
            {token, std::make_shared<std::function<void(void*)>>(std::move(handler))});
        return token;
    }
    if (const auto parent = parent_.lock()) {
        // Tokens are counted per bus, hence the mapping: if this bus is at 0 and the parent at 4,
        // the caller gets 1 and forwarded_[1] is 5. The right side is evaluated first, so a throw
        // from the parent leaves no entry behind.
        forwarded_[token] = parent->SubscribeRaw(type, name, std::move(handler));
        return token;
    }
    throw SignalError("cannot subscribe to " + name + ": it is not declared on '" + name_ +
                      "' or its parents");
}

bool SignalBus::RemoveLocal(Token token) {
    for (auto& [type, declaration] : declarations_) {
        auto& list = declaration.subscriptions;
        const auto before = list.size();
        std::erase_if(list, [token](const auto& s) { return s.token == token; });
        if (list.size() != before) return true;
    }
    return false;
}

bool SignalBus::Unsubscribe(Token token) {
    if (RemoveLocal(token)) return true;
    const auto it = forwarded_.find(token);
    if (it == forwarded_.end()) return false;
    const Token theirs = it->second;
    forwarded_.erase(it);
    const auto parent = parent_.lock();
    return parent && parent->Unsubscribe(theirs);
}

// The name comes as a function so that its string is built only for the error. When no bus
// declares the type, the message names the last bus reached, not the one fired on.
bool SignalBus::FireRaw(const std::type_info& type, void* signal, const std::function<std::string()>& name,
                        bool required) {
    const auto it = declarations_.find(type);
    if (it == declarations_.end()) {
        if (const auto parent = parent_.lock()) return parent->FireRaw(type, signal, name, required);
        if (!required) return false;
        const std::string message =
            "cannot fire " + name() + ": it is not declared on '" + name_ + "' or its parents";
        Log::Error("SignalBus", message);
        throw SignalError(message);
    }
    const Declaration& declaration = it->second;
    if (declaration.subscriptions.empty() && !declaration.IsSubscriberOptional()) {
        Log::Warning("SignalBus", declaration.name + " fired on '" + name_ + "' with nobody subscribed");
    }
    // Those subscribed when the fire starts hear it; changes count from the next.
    const auto subscriptions = declaration.subscriptions;
    // A handler unsubscribed during this fire is still called, and the copied shared_ptr keeps its
    // function alive. All handlers get the same signal object, so a later one sees what an earlier
    // one changed in it.
    for (const auto& subscription : subscriptions) (*subscription.handler)(signal);
    return true;
}

}  // namespace engine
