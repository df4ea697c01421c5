#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared by an object or component and every handle to it; cleared when it is destroyed.
struct Life {
    bool alive = true;
};

template <class T>
class Ref;

namespace detail {
template <class T>
const std::shared_ptr<Life>& LifeOf(const T* p) {
    return p->life();
}
}  // namespace detail

// A weak handle to an object or a component. It reads as none once its target is destroyed (at the destroy
// pass, not at the Destroy call). Keep these in fields, statics, subscriptions and routine frames; raw pointers
// are for the length of one call only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, like assigning a pointer
        if (p) {
            m_ptr = p;
            m_life = detail::LifeOf(p);
        }
    }
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        if (U* u = other.get()) {
            m_ptr = u;
            m_life = detail::LifeOf(u);
        }
    }

    explicit operator bool() const { return m_life && m_life->alive; }
    T* get() const { return *this ? m_ptr : nullptr; }
    T* operator->() const {
        assert(*this && "dereferencing a destroyed or empty Ref");
        return m_ptr;
    }
    T& operator*() const {
        assert(*this && "dereferencing a destroyed or empty Ref");
        return *m_ptr;
    }
    void reset() {
        m_ptr = nullptr;
        m_life.reset();
    }

    // Identity of the target, also after it is gone (for removing a dead handler from a list).
    const void* address() const { return m_ptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* p) { return a.get() == p; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<Life> m_life;
};

template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine
