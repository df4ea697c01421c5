#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

// A multicast list of handlers. A handler is a (target, member function) pair or a callable with an owner;
// equal pairs compare equal, so Remove(target, &T::Method) removes one copy, and adding twice calls twice.
// A handler whose target or owner is destroyed is skipped and dropped. Adding or removing during a raise is
// safe and takes effect at the next raise.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Add(T* target, M method) {
        static_assert(sizeof(M) <= kKeySize, "member function pointer too large");
        auto h = std::make_shared<Handler>();
        h->target = target;
        h->life = detail::LifeOf(target);
        std::memcpy(h->key.data(), &method, sizeof(M));
        h->hasKey = true;
        h->token = ++m_nextToken;
        h->fn = [target, method](Args... args) { (target->*method)(args...); };
        m_handlers.push_back(std::move(h));
    }

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    bool Remove(T* target, M method) {
        std::array<unsigned char, kKeySize> key{};
        std::memcpy(key.data(), &method, sizeof(M));
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
            // A dead handler's target may share its address with a live object made since: never that one.
            if ((*it)->life && !(*it)->life->alive) continue;
            if ((*it)->hasKey && (*it)->target == target && (*it)->key == key) {
                (*it)->removed = true;
                m_handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    // A callable owned by a component or object (dropped with it); the token removes it.
    template <class Owner>
    Token Add(Owner* owner, std::function<void(Args...)> fn) {
        auto h = std::make_shared<Handler>();
        h->target = owner;
        h->life = owner ? detail::LifeOf(owner) : nullptr;
        h->token = ++m_nextToken;
        h->fn = std::move(fn);
        Token token = h->token;
        m_handlers.push_back(std::move(h));
        return token;
    }

    // A callable with no owner (static code); only its token removes it.
    Token Add(std::function<void(Args...)> fn) {
        auto h = std::make_shared<Handler>();
        h->token = ++m_nextToken;
        h->fn = std::move(fn);
        m_handlers.push_back(std::move(h));
        return m_handlers.back()->token;
    }

    bool Remove(Token token) {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                m_handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) {
        if (m_handlers.empty()) return;
        std::vector<std::shared_ptr<Handler>> snapshot = m_handlers;
        bool sawDead = false;
        for (auto& h : snapshot) {
            if (h->life && !h->life->alive) {
                sawDead = true;
                continue;
            }
            h->fn(args...);
        }
        if (sawDead) std::erase_if(m_handlers, [](const auto& h) { return h->life && !h->life->alive; });
    }

    void Clear() { m_handlers.clear(); }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& h : m_handlers)
            if (!h->life || h->life->alive) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    static constexpr std::size_t kKeySize = 16;
    struct Handler {
        const void* target = nullptr;
        std::shared_ptr<Life> life;
        std::array<unsigned char, kKeySize> key{};
        bool hasKey = false;
        bool removed = false;
        Token token = 0;
        std::function<void(Args...)> fn;
    };
    std::vector<std::shared_ptr<Handler>> m_handlers;
    Token m_nextToken = 0;
};

}  // namespace engine
