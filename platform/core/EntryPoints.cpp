/*
 * Carries out the run-time side of calling a component method by name. A lookup walks the class's
 * table and then its base tables, and the thunk stored in the entry it finds converts the loosely
 * typed argument through the ConvertArg overload for the parameter type. When the conversion is
 * refused, the mismatch is logged and the method is not called.
 */
#include "platform/core/EntryPoints.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "nothing";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::Text: return "text";
        case ArgKind::Object: return "object";
    }
    return "?";
}

std::string ArgToText(const Arg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int v) const { return Str(v); }
        std::string operator()(float v) const { return Str(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Ref<GameObject>& v) const { return v ? v->name() : "none"; }
    };
    return std::visit(Visitor{}, arg);
}

// Searches the most derived table first, so an entry there hides one of the same name in a base
// class. The result points into the table's own storage and lasts as long as that table; null
// means that no class in the chain has the name.
const EntryPoint* EntryTable::Find(std::string_view name) const {
    for (const EntryTable* t = this; t; t = t->m_base)
        for (const auto& e : t->m_entries)
            if (e.name == name) return &e;
    return nullptr;
}

namespace detail {

// Fractions are cut off towards zero, so 2.9 gives 2 and -2.9 gives -2. Text is refused, even "5",
// and out is then left untouched.
bool ConvertArg(const Arg& arg, int& out) {
    if (std::holds_alternative<std::monostate>(arg)) return out = 0, true;
    if (auto* v = std::get_if<int>(&arg)) return out = *v, true;
    if (auto* v = std::get_if<float>(&arg)) return out = int(*v), true;
    if (auto* v = std::get_if<bool>(&arg)) return out = *v ? 1 : 0, true;
    return false;
}

bool ConvertArg(const Arg& arg, float& out) {
    if (std::holds_alternative<std::monostate>(arg)) return out = 0, true;
    if (auto* v = std::get_if<float>(&arg)) return out = *v, true;
    if (auto* v = std::get_if<int>(&arg)) return out = float(*v), true;
    return false;
}

// Accepts a whole number, where 0 is false and -3 is true, but refuses a float.
bool ConvertArg(const Arg& arg, bool& out) {
    if (std::holds_alternative<std::monostate>(arg)) return out = false, true;
    if (auto* v = std::get_if<bool>(&arg)) return out = *v, true;
    if (auto* v = std::get_if<int>(&arg)) return out = *v != 0, true;
    return false;
}

bool ConvertArg(const Arg& arg, std::string& out) {
    if (std::holds_alternative<std::monostate>(arg)) return out.clear(), true;
    if (auto* v = std::get_if<std::string>(&arg)) return out = *v, true;
    return false;
}

bool ConvertArg(const Arg& arg, Ref<GameObject>& out) {
    if (std::holds_alternative<std::monostate>(arg)) return out.reset(), true;
    if (auto* v = std::get_if<Ref<GameObject>>(&arg)) return out = *v, true;
    return false;
}

void ReportBadArg(std::string_view entry, ArgKind wanted, const Arg& given) {
    Log::Error("call by name: entry point ", entry, " takes ", ArgKindName(wanted), ", given \"", ArgToText(given),
               "\"; not called");
}

}  // namespace detail
}  // namespace engine
