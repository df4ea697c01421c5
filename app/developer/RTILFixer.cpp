#include "app/developer/RTILFixer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/Graphic.h"

namespace {

// A letter's presentation forms; a letter without initial and medial forms joins only the letter before it.
struct Forms {
    char32_t letter, isolated, final, initial, medial;
};

constexpr Forms kForms[] = {
    {0x0621, 0xFE80, 0, 0, 0},                   // hamza: joins nothing
    {0x0622, 0xFE81, 0xFE82, 0, 0},              // alef with madda
    {0x0623, 0xFE83, 0xFE84, 0, 0},              // alef with hamza above
    {0x0624, 0xFE85, 0xFE86, 0, 0},              // waw with hamza
    {0x0625, 0xFE87, 0xFE88, 0, 0},              // alef with hamza below
    {0x0626, 0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},    // yeh with hamza
    {0x0627, 0xFE8D, 0xFE8E, 0, 0},              // alef
    {0x0628, 0xFE8F, 0xFE90, 0xFE91, 0xFE92},    // beh
    {0x0629, 0xFE93, 0xFE94, 0, 0},              // teh marbuta
    {0x062A, 0xFE95, 0xFE96, 0xFE97, 0xFE98},    // teh
    {0x062B, 0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},    // theh
    {0x062C, 0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},    // jeem
    {0x062D, 0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},    // hah
    {0x062E, 0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},    // khah
    {0x062F, 0xFEA9, 0xFEAA, 0, 0},              // dal
    {0x0630, 0xFEAB, 0xFEAC, 0, 0},              // thal
    {0x0631, 0xFEAD, 0xFEAE, 0, 0},              // reh
    {0x0632, 0xFEAF, 0xFEB0, 0, 0},              // zain
    {0x0633, 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},    // seen
    {0x0634, 0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},    // sheen
    {0x0635, 0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},    // sad
    {0x0636, 0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},    // dad
    {0x0637, 0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},    // tah
    {0x0638, 0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},    // zah
    {0x0639, 0xFEC9, 0xFECA, 0xFECB, 0xFECC},    // ain
    {0x063A, 0xFECD, 0xFECE, 0xFECF, 0xFED0},    // ghain
    {0x0640, 0x0640, 0x0640, 0x0640, 0x0640},    // tatweel: joins both ways, one form
    {0x0641, 0xFED1, 0xFED2, 0xFED3, 0xFED4},    // feh
    {0x0642, 0xFED5, 0xFED6, 0xFED7, 0xFED8},    // qaf
    {0x0643, 0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},    // kaf
    {0x0644, 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},    // lam
    {0x0645, 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},    // meem
    {0x0646, 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},    // noon
    {0x0647, 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},    // heh
    {0x0648, 0xFEED, 0xFEEE, 0, 0},              // waw
    {0x0649, 0xFEEF, 0xFEF0, 0, 0},              // alef maksura
    {0x064A, 0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},    // yeh
    {0x0679, 0xFB66, 0xFB67, 0xFB68, 0xFB69},    // tteh
    {0x067E, 0xFB56, 0xFB57, 0xFB58, 0xFB59},    // peh
    {0x0686, 0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D},    // tcheh
    {0x0688, 0xFB88, 0xFB89, 0, 0},              // ddal
    {0x0691, 0xFB8C, 0xFB8D, 0, 0},              // rreh
    {0x0698, 0xFB8A, 0xFB8B, 0, 0},              // jeh
    {0x06A9, 0xFB8E, 0xFB8F, 0xFB90, 0xFB91},    // keheh
    {0x06AF, 0xFB92, 0xFB93, 0xFB94, 0xFB95},    // gaf
    {0x06BA, 0xFB9E, 0xFB9F, 0, 0},              // noon ghunna
    {0x06BE, 0xFBAA, 0xFBAB, 0xFBAC, 0xFBAD},    // heh doachashmee
    {0x06C1, 0xFBA6, 0xFBA7, 0xFBA8, 0xFBA9},    // heh goal
    {0x06CC, 0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF},    // farsi yeh
    {0x06D2, 0xFBAE, 0xFBAF, 0, 0},              // yeh barree
};

constexpr char32_t kLam = 0x0644;
// Lam followed by an alef: isolated and final forms of the ligature.
struct LamAlef {
    char32_t alef, isolated, final;
};
constexpr LamAlef kLamAlef[] = {
    {0x0622, 0xFEF5, 0xFEF6}, {0x0623, 0xFEF7, 0xFEF8}, {0x0625, 0xFEF9, 0xFEFA}, {0x0627, 0xFEFB, 0xFEFC}};

const Forms* FormsOf(char32_t c) {
    for (const Forms& f : kForms)
        if (f.letter == c) return &f;
    return nullptr;
}

// Harakat, the superscript alef and the Quranic marks: they sit on a letter and do not break its joining.
bool IsMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED); }

bool JoinsNext(char32_t c) {
    const Forms* f = FormsOf(c);
    return f && f->initial != 0;
}
bool JoinsPrevious(char32_t c) {
    const Forms* f = FormsOf(c);
    return f && f->final != 0;
}

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + std::size_t(length) > s.size()) {
            ++i;
            continue;
        }
        char32_t c = length == 1 ? b : b & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + std::size_t(k)]);
            valid = valid && (next >> 6) == 0x2;
            c = (c << 6) | (next & 0x3F);
        }
        i += valid ? std::size_t(length) : 1;
        if (valid) out.push_back(c);
    }
    return out;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The nearest character before or after `at` that is not a mark; none at the ends.
std::optional<std::size_t> Neighbour(const std::vector<char32_t>& text, std::size_t at, int step) {
    for (auto i = std::ptrdiff_t(at) + step; i >= 0 && i < std::ptrdiff_t(text.size()); i += step)
        if (!IsMark(text[std::size_t(i)])) return std::size_t(i);
    return std::nullopt;
}

}  // namespace

std::string RTILFixer::Shape(std::string_view utf8) {
    const std::vector<char32_t> text = Decode(utf8);
    // Each cluster is a letter with the marks that follow it, shaped.
    std::vector<std::vector<char32_t>> clusters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (IsMark(c) && !clusters.empty()) {
            clusters.back().push_back(c);
            continue;
        }
        const Forms* forms = FormsOf(c);
        if (!forms) {
            clusters.push_back({c});
            continue;
        }
        const std::optional<std::size_t> before = Neighbour(text, i, -1);
        const std::optional<std::size_t> after = Neighbour(text, i, +1);
        const bool joinedBefore = forms->final != 0 && before && JoinsNext(text[*before]);
        if (c == kLam && after) {
            const auto ligature = std::find_if(std::begin(kLamAlef), std::end(kLamAlef),
                                               [&](const LamAlef& l) { return l.alef == text[*after]; });
            if (ligature != std::end(kLamAlef)) {
                clusters.push_back({joinedBefore ? ligature->final : ligature->isolated});
                // The marks between lam and alef stay with the ligature; the alef is in it.
                for (std::size_t k = i + 1; k < *after; ++k) clusters.back().push_back(text[k]);
                i = *after;
                continue;
            }
        }
        const bool joinsAfter = forms->initial != 0 && after && JoinsPrevious(text[*after]);
        char32_t shaped = forms->isolated;
        if (joinedBefore && joinsAfter) shaped = forms->medial;
        else if (joinedBefore) shaped = forms->final;
        else if (joinsAfter) shaped = forms->initial;
        clusters.push_back({shaped});
    }
    std::string out;
    for (auto cluster = clusters.rbegin(); cluster != clusters.rend(); ++cluster)
        for (char32_t c : *cluster) Encode(c, out);
    return out;
}

void RTILFixer::Start() {
    if (auto* text = GetComponent<engine::Text>()) text->text = Shape(kCaption);
    else engine::Log::Warning("RTILFixer: ", name(), " has no text.");
}
