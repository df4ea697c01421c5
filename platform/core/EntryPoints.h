#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Component;
class GameObject;

// The argument of a call by name: nothing, a whole number, a number, a flag, a text or an object.
using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

enum class ArgKind { None, Int, Float, Bool, Text, Object };

const char* ArgKindName(ArgKind kind);
std::string ArgToText(const Arg& arg);

// One named entry point of a component class: a member function taking nothing or one argument.
struct EntryPoint {
    std::string_view name;
    ArgKind kind = ArgKind::None;
    void (*call)(Component& self, const Arg& arg) = nullptr;
};

// The named entry points of one class, chained to those of its base class.
class EntryTable {
public:
    EntryTable(const EntryTable* base, std::initializer_list<EntryPoint> entries)
        : m_base(base), m_entries(entries) {}
    const EntryPoint* Find(std::string_view name) const;

private:
    const EntryTable* m_base;
    std::vector<EntryPoint> m_entries;
};

namespace detail {

// Converts the argument of a call to the parameter type; a missing argument gives the type's default.
bool ConvertArg(const Arg& arg, int& out);
bool ConvertArg(const Arg& arg, float& out);
bool ConvertArg(const Arg& arg, bool& out);
bool ConvertArg(const Arg& arg, std::string& out);
bool ConvertArg(const Arg& arg, Ref<GameObject>& out);
void ReportBadArg(std::string_view entry, ArgKind wanted, const Arg& given);

template <class P>
constexpr ArgKind KindOf() {
    using T = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<T, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>) return ArgKind::Text;
    else if constexpr (std::is_same_v<T, Ref<GameObject>>) return ArgKind::Object;
    else static_assert(sizeof(T) == 0, "an entry point takes nothing, int, float, bool, text or Ref<GameObject>");
}

template <auto Method>
struct EntryThunk;

template <class C, void (C::*Method)()>
struct EntryThunk<Method> {
    static constexpr ArgKind kind = ArgKind::None;
    static void Call(Component& self, const Arg&) { (static_cast<C&>(self).*Method)(); }
};

template <class C, class P, void (C::*Method)(P)>
struct EntryThunk<Method> {
    static constexpr ArgKind kind = KindOf<P>();
    static void Call(Component& self, const Arg& arg) {
        std::remove_cvref_t<P> value{};
        if (!ConvertArg(arg, value)) {
            ReportBadArg("", kind, arg);
            return;
        }
        (static_cast<C&>(self).*Method)(value);
    }
};

}  // namespace detail

template <auto Method>
EntryPoint Entry(std::string_view name) {
    using Thunk = detail::EntryThunk<Method>;
    return EntryPoint{name, Thunk::kind, &Thunk::Call};
}

}  // namespace engine

// Inside a component class: declares its table of named entry points. Base is the class it derives from.
#define KIRUE_ENTRY_POINTS(Class, Base)                                                   \
public:                                                                                   \
    using EntryBase = Base;                                                               \
    static const ::engine::EntryTable& EntryPoints();                                     \
    const ::engine::EntryTable& entryTable() const override { return Class::EntryPoints(); }

// After the class: the table itself, e.g. KIRUE_ENTRIES(LoadLevel, KIRUE_ENTRY(LoadLevel, LoadScene)).
#define KIRUE_ENTRIES(Class, ...)                                                         \
    inline const ::engine::EntryTable& Class::EntryPoints() {                             \
        static const ::engine::EntryTable table{&Class::EntryBase::EntryPoints(), {__VA_ARGS__}}; \
        return table;                                                                     \
    }

#define KIRUE_ENTRY(Class, Method) ::engine::Entry<&Class::Method>(#Method)
