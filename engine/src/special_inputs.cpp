#include "special_inputs.h"

#include <array>

namespace zentok::engine {

namespace {

constexpr std::string_view scholarNote =
    "罗念生（1904—1990），中国古希腊语言文学研究的开拓者之一，翻译家、学者，原名罗懋德。";
constexpr std::string_view quotationNote =
    "γνῶθι σεαυτόν——认识你自己。（德尔菲阿波罗神庙前殿的铭文，见保萨尼亚斯《希腊志》第十卷第二十四章）";
constexpr std::string_view journalNote =
    "《古典学季刊》（The Classical Quarterly）由剑桥大学出版社代古典学会出版。"
    "刊物涵盖古希腊与古罗马的语言、文学、历史和哲学。";

constexpr std::array<SpecialInput, 8> phrases{{
    {"罗念生", scholarNote},
    {"罗懋德", scholarNote},
    {"念生", scholarNote},
    {"懋德", scholarNote},
    {"罗老", scholarNote},
    {"认识你自己", quotationNote},
    {"古典学季刊", journalNote},
    {"《古典学季刊》", journalNote},
}};

}  // namespace

std::span<const SpecialInput> specialInputs() { return phrases; }

const SpecialInput* specialInput(std::string_view word) {
    for (const SpecialInput& s : phrases)
        if (word == s.phrase) return &s;
    return nullptr;
}

}  // namespace zentok::engine
