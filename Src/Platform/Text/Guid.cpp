#include "Platform/Text/Guid.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Text.h"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <random>
#include <string_view>

namespace Quillax {
namespace {

constexpr QStringView HexDigits = u"0123456789ABCDEF";

/// A GUID's text, with x for a random digit and v for the variant's.
constexpr std::u16string_view GuidForm = u"{xxxxxxxx-xxxx-4xxx-vxxx-xxxxxxxxxxxx}";
constexpr std::size_t VariantPlace = GuidForm.find(u'v');
constexpr std::size_t DigitCount = std::ranges::count(GuidForm, u'x') + std::ranges::count(GuidForm, u'v');
constexpr auto DigitPlaces = [] {
    std::array<std::uint8_t, DigitCount> places{};
    std::size_t count = 0;
    for (std::size_t place = 0; place < GuidForm.size(); ++place)
        if (GuidForm[place] == u'x' || GuidForm[place] == u'v')
            places[count++] = std::uint8_t(place);
    return places;
}();

/// A forked child starts with its parent's generators, and would make the parent's next GUIDs.
std::atomic<unsigned> ForkCount{0};
[[maybe_unused]] const int CountsForks =
    pthread_atfork(nullptr, nullptr, [] { ForkCount.fetch_add(1, std::memory_order_relaxed); });

/// A GUID identifies and keeps no secret, so a well-seeded generator for each thread will do.
std::mt19937_64& Generator()
{
    thread_local std::mt19937_64 generator;
    thread_local std::optional<unsigned> seededAfter;
    if (const unsigned forks = ForkCount.load(std::memory_order_relaxed); seededAfter != forks) {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        generator.seed(seed);
        seededAfter = forks;
    }
    return generator;
}

} // namespace

QString NewGuidText()
{
    // Thirty random digits, the version 4 and a variant digit of 8 to B, from two draws of the generator.
    // Written in place from the places of the digits: every object that is made gets one.
    QString text(qsizetype(GuidForm.size()), Qt::Uninitialized);
    char16_t* const characters = reinterpret_cast<char16_t*>(text.data());
    std::copy(GuidForm.begin(), GuidForm.end(), characters);
    std::mt19937_64& generator = Generator();
    std::uint64_t bits = 0;
    for (std::size_t used = 0; used < DigitPlaces.size(); ++used) {
        bits = used % 16 == 0 ? generator() : bits >> 4;
        const std::size_t place = DigitPlaces[used];
        characters[place] = HexDigits[place == VariantPlace ? 8 | (bits & 3) : bits & 15].unicode();
    }
    return text;
}

std::optional<QString> TryParseGuid(QStringView text)
{
    const auto fits = [](QChar c, QChar shape) {
        return shape == u'0' ? HexDigits.contains(UpperCase(c.unicode())) : c == shape;
    };
    constexpr QStringView shape = u"{00000000-0000-0000-0000-000000000000}";
    if (!std::equal(text.begin(), text.end(), shape.begin(), shape.end(), fits))
        return std::nullopt;
    return UpperCase(text.toString());
}

QString ParseGuid(QStringView text)
{
    if (const auto guid = TryParseGuid(text))
        return *guid;
    throw EConvertError(Format(LibraryErrors::InvalidGuid, text));
}

} // namespace Quillax
