/*
 * Carries calls to an extension at once and its status reports back later. call() records and
 * invokes, report() queues an entry with the host, and poll() moves the clock, advances the
 * contexts and then delivers what is due. Contexts are cached by id and the queue refers to them
 * weakly, so reports of a destroyed context are dropped.
 */
#include "engine/native/ExtensionHost.h"

#include "engine/core/Log.h"

namespace eng {

CallResult ExtensionContext::call(std::string_view function, NativeArgs args) {
    // Recorded before the disposed check, so refused calls appear in the record too.
    if (host_) host_->record(*this, function, args);
    if (disposed_) return {{}, NativeError{1009, "the extension context was disposed"}};
    return invoke(function, args);
}

void ExtensionContext::dispose() { disposed_ = true; }

void ExtensionContext::report(std::string code, std::string level, double delaySeconds) {
    if (host_ && !disposed_) host_->enqueue(*this, {std::move(code), std::move(level)}, delaySeconds);
}

CallResult ExtensionContext::noSuchFunction(std::string_view function) {
    return {{}, NativeError{kNoSuchFunction, "The extension context does not have a method with the name " +
                                                 std::string(function) + "."}};
}

void ExtensionHost::install(std::string id, Factory factory) { factories_[std::move(id)] = std::move(factory); }

void ExtensionHost::uninstall(std::string_view id) {
    if (auto it = factories_.find(id); it != factories_.end()) factories_.erase(it);
    if (auto it = contexts_.find(id); it != contexts_.end()) {
        // Callers may still hold the shared pointer; once disposed, their calls fail with 1009
        // instead of reaching the extension.
        it->second->dispose();
        contexts_.erase(it);
    }
}

bool ExtensionHost::installed(std::string_view id) const { return factories_.count(id) > 0; }

std::shared_ptr<ExtensionContext> ExtensionHost::createContext(std::string_view id) {
    // A disposed context is not handed out again: the factory runs anew and its result takes the
    // place in the map.
    if (auto it = contexts_.find(id); it != contexts_.end() && !it->second->disposed()) return it->second;
    auto f = factories_.find(id);
    if (f == factories_.end() || !f->second) return nullptr;
    auto ctx = f->second();
    if (!ctx) return nullptr;
    // Until this is set, report() does nothing, so a report made while the factory runs is lost.
    ctx->host_ = this;
    contexts_[std::string(id)] = ctx;
    return ctx;
}

std::shared_ptr<ExtensionContext> ExtensionHost::context(std::string_view id) const {
    auto it = contexts_.find(id);
    return it == contexts_.end() ? nullptr : it->second;
}

void ExtensionHost::record(const ExtensionContext& ctx, std::string_view function, const NativeArgs& args) {
    calls_.push_back({ctx.id(), std::string(function), args});
}

void ExtensionHost::enqueue(ExtensionContext& ctx, StatusEvent e, double delay) {
    std::weak_ptr<ExtensionContext> weak;
    if (auto it = contexts_.find(ctx.id()); it != contexts_.end() && it->second.get() == &ctx) weak = it->second;
    // The key keeps reports with equal due times in queuing order; a negative delay counts as 0.
    queue_.emplace(std::make_pair(now_ + std::max(0.0, delay), seq_++), Queued{weak, &ctx, std::move(e)});
}

void ExtensionHost::poll(double dt) {
    now_ += dt;
    // A copy, because advance() may lead to contexts being created or uninstalled, which would
    // change the map during the loop.
    auto live = contexts_;
    for (auto& [id, ctx] : live) ctx->advance(dt);
    // Reports that handlers queue while this poll delivers wait for the next poll at the earliest.
    const uint64_t limit = seq_;
    // The limit is read after the advance step, so a report made there without delay still goes
    // out in this poll.
    for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= now_;) {
        if (it->first.second >= limit) {
            ++it;
            continue;
        }
        Queued q = std::move(it->second);
        // Removed before the handler runs, so pendingReports() no longer counts it; reports queued
        // by the handler leave the iterator valid.
        it = queue_.erase(it);
        if (auto ctx = q.ctx.lock()) ctx->deliver(q.event);
    }
}

std::vector<NativeCall> ExtensionHost::callsTo(std::string_view extension) const {
    std::vector<NativeCall> out;
    for (const auto& c : calls_)
        if (c.extension == extension) out.push_back(c);
    return out;
}

std::vector<std::string> ExtensionHost::functionsCalled(std::string_view extension) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.extension == extension) out.push_back(c.function);
    return out;
}

} // namespace eng
