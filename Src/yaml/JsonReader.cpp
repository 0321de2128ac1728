#include "yaml/JsonReader.h"

#include "Platform/Text/Encoding.h"
#include "yaml/Directives.h"
#include "yaml/Lexer.h"

#include <array>
#include <limits>

namespace Quillax {

/// Gives the collections that the reader makes their keys and items.
class TJSONCollections {
public:
    static constexpr qsizetype MostKeysWithoutIndex = TYAMLMapping::MostKeysWithoutIndex;

    static void Fill(TYAMLSequence& sequence, TYAMLReadItems::TPointer items) { sequence.FRead = std::move(items); }

    static void Fill(TYAMLMapping& mapping, QStringList keys, TYAMLReadItems::TPointer items)
    {
        mapping.FKeys = std::move(keys);
        if (mapping.FKeys.size() > TYAMLMapping::MostKeysWithoutIndex)
            mapping.IndexKeys();
        mapping.FRead = std::move(items);
    }
};

namespace {

using TItem = TYAMLReadItems::TItem;
using enum TYAMLValueType;

constexpr std::ptrdiff_t ForgetStep = 1 << 20;

/// What the reader throws where the text is no plain JSON, or holds an error.
struct TNotPlain {};

[[noreturn]] void Refuse()
{
    throw TNotPlain{};
}

/// Only these separate JSON's tokens.
constexpr bool IsBlank(char32_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

constexpr bool IsDigit(char32_t c)
{
    return c >= u'0' && c <= u'9';
}

int HexDigit(char32_t c)
{
    if (IsDigit(c))
        return int(c - u'0');
    if (c >= u'a' && c <= u'f')
        return int(c - u'a') + 10;
    if (c >= u'A' && c <= u'F')
        return int(c - u'A') + 10;
    Refuse();
}

/// Where a run of plain characters in a string stops: at its end, an escape, a line break, and in UTF-8 also a byte
/// that starts or continues a character of several bytes.
constexpr std::array<bool, 256> StringStops = [] {
    std::array<bool, 256> stops{};
    for (const char c : {'"', '\\', '\n', '\r'})
        stops[std::size_t(c)] = true;
    for (std::size_t byte = 0x80; byte < 256; ++byte)
        stops[byte] = true;
    return stops;
}();

/// A character that the general reader would decode into another, or that Qt's decoder may not keep as it is.
constexpr bool IsDoubtful(char32_t code)
{
    return (code >= 0xD800 && code <= 0xDFFF) || (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
}

template <class TChar>
class TReader {
public:
    using TForget = std::function<void(const TChar*)>;

    TReader(const TChar* begin, const TChar* end, TForget forget)
        : FAt(begin), FEnd(end), FForget(std::move(forget)), FForgotten(begin)
    {}

    TYAMLDocument Read()
    {
        SkipBlanks();
        const TRef<TYAMLValue> root = ReadRoot();
        SkipBlanks();
        if (FAt != FEnd)
            Refuse();
        TYAMLDirectives directives;
        return {root, directives.Version, std::move(directives.Tags)};
    }

private:
    /// A character, or none past the end.
    char32_t Peek() const { return FAt < FEnd ? Unit(*FAt) : char32_t(-1); }
    static char32_t Unit(TChar c) { return char32_t(std::make_unsigned_t<TChar>(c)); }

    void SkipBlanks()
    {
        while (FAt < FEnd && IsBlank(Unit(*FAt)))
            ++FAt;
    }

    void Expect(char16_t c)
    {
        if (Peek() != c)
            Refuse();
        ++FAt;
    }

    TRef<TYAMLValue> ReadRoot()
    {
        if (Peek() == u'[')
            return ReadSequence(nullptr, 1);
        if (Peek() == u'{')
            return ReadMapping(nullptr, 1);
        const TYAMLValueType type = ReadScalar();
        return Create<TYAMLValue>(nullptr, TYAMLScalar(type, QStringView(FTexts).toString()));
    }

    /// Adds an item to the open collection, whose texts start at `firstText`.
    void ReadItem(TYAMLValue* parent, int depth, std::size_t firstText)
    {
        if (depth > YAMLMostNesting)
            Refuse();
        if (FForget && FAt - FForgotten >= ForgetStep)
            FForget(FForgotten = FAt);
        if (Peek() == u'[') {
            FItems.push_back({.Collection = ReadSequence(parent, depth)});
        } else if (Peek() == u'{') {
            FItems.push_back({.Collection = ReadMapping(parent, depth)});
        } else {
            const std::size_t start = FTexts.size();
            const TYAMLValueType type = ReadScalar();
            FItems.push_back({.TextStart = std::uint32_t(start - firstText),
                              .TextLength = std::uint32_t(FTexts.size() - start),
                              .Type = type});
        }
    }

    TRef<TYAMLValue> ReadSequence(TYAMLValue* parent, int depth)
    {
        const auto sequence = Create<TYAMLSequence>(parent);
        const std::size_t firstItem = FItems.size();
        const std::size_t firstText = FTexts.size();
        ++FAt;
        SkipBlanks();
        for (bool more = Peek() != u']'; more; more = Next(u']'))
            ReadItem(sequence.get(), depth + 1, firstText);
        ++FAt;
        TJSONCollections::Fill(*sequence, TakeItems(firstItem, firstText));
        return sequence;
    }

    TRef<TYAMLValue> ReadMapping(TYAMLValue* parent, int depth)
    {
        const auto mapping = Create<TYAMLMapping>(parent);
        const std::size_t firstItem = FItems.size();
        const std::size_t firstText = FTexts.size();
        const std::size_t firstKey = FKeys.size();
        TKeyIndex index;
        ++FAt;
        SkipBlanks();
        for (bool more = Peek() != u'}'; more; more = Next(u'}')) {
            QString key = ReadKey();
            SkipBlanks();
            Expect(u':');
            SkipBlanks();
            ReadItem(mapping.get(), depth + 1, firstText);
            // A repeated key keeps its place and takes the later value.
            if (const std::size_t earlier = FindKey(key, firstKey, index); earlier < FKeys.size()) {
                FItems[firstItem + (earlier - firstKey)] = std::move(FItems.back());
                FItems.pop_back();
            } else {
                AddKey(std::move(key), firstKey, index);
            }
        }
        ++FAt;
        TJSONCollections::Fill(*mapping, TakeKeys(firstKey), TakeItems(firstItem, firstText));
        return mapping;
    }

    /// After an item: whether another follows, or the closer ends the collection. Stops at the closer.
    bool Next(char16_t closer)
    {
        SkipBlanks();
        if (Peek() == closer)
            return false;
        Expect(u',');
        SkipBlanks();
        return true;
    }

    /// Only a mapping of many keys has one: few keys are found sooner by comparing them all.
    using TKeyIndex = std::unique_ptr<QHash<QString, std::size_t>>;

    /// The place of a key of the open mapping, or the end of the keys. The keys that the reader shares are found by
    /// their text's address.
    std::size_t FindKey(const QString& key, std::size_t firstKey, const TKeyIndex& keyIndex) const
    {
        if (keyIndex)
            return keyIndex->value(key, FKeys.size());
        for (std::size_t index = firstKey; index < FKeys.size(); ++index) {
            const QString& candidate = FKeys[index];
            if (candidate.size() == key.size() && (candidate.constData() == key.constData() || candidate == key))
                return index;
        }
        return FKeys.size();
    }

    void AddKey(QString key, std::size_t firstKey, TKeyIndex& keyIndex)
    {
        FKeys.push_back(std::move(key));
        if (keyIndex) {
            keyIndex->insert(FKeys.back(), FKeys.size() - 1);
        } else if (qsizetype(FKeys.size() - firstKey) > TJSONCollections::MostKeysWithoutIndex) {
            keyIndex = std::make_unique<QHash<QString, std::size_t>>();
            for (std::size_t index = firstKey; index < FKeys.size(); ++index)
                keyIndex->insert(FKeys[index], index);
        }
    }

    /// The records of a file mostly have the same keys in the same order, so their mappings share one list of them,
    /// which a change to one of them copies. The lists of the last few shapes of mapping are at hand, the latest first.
    QStringList TakeKeys(std::size_t firstKey)
    {
        const std::span<const QString> keys(FKeys.begin() + std::ptrdiff_t(firstKey), FKeys.end());
        if (keys.empty())
            return {};
        auto found = std::ranges::find_if(FRecentKeyLists, [&keys](const QStringList& list) {
            return list.size() == qsizetype(keys.size()) && std::ranges::equal(list, keys);
        });
        if (found == FRecentKeyLists.end()) {
            found = FRecentKeyLists.end() - 1;
            *found = QStringList(keys.begin(), keys.end());
        }
        std::rotate(FRecentKeyLists.begin(), found, found + 1);
        FKeys.resize(firstKey);
        return FRecentKeyLists.front();
    }

    TYAMLReadItems::TPointer TakeItems(std::size_t firstItem, std::size_t firstText)
    {
        if (FItems.size() == firstItem)
            return nullptr;
        // The block counts its items and characters in 32 bits.
        constexpr std::size_t most = std::numeric_limits<std::uint32_t>::max();
        if (FTexts.size() - firstText > most || FItems.size() - firstItem > most)
            Refuse();
        auto items =
            TYAMLReadItems::Make(std::span(FItems).subspan(firstItem), std::u16string_view(FTexts).substr(firstText));
        FItems.resize(firstItem);
        FTexts.resize(firstText);
        return items;
    }

    /// Keys come again and again: each is kept once, in a place that its length and ends choose.
    QString ReadKey()
    {
        if (Peek() != u'"')
            Refuse();
        ++FAt;
        FKey.clear();
        ReadString(FKey);
        // An empty key is an empty text, as the general reader gives it, and no null one.
        if (FKey.empty())
            return QStringView(u"").toString();
        QString& shared = FSharedKeys[(FKey.size() * 31 + FKey.front() * 7 + FKey.back()) % FSharedKeys.size()];
        if (QStringView(shared) != QStringView(FKey))
            shared = QStringView(FKey).toString();
        return shared;
    }

    /// Adds the scalar's text to the texts.
    TYAMLValueType ReadScalar()
    {
        switch (Peek()) {
        case u'"':
            ++FAt;
            ReadString(FTexts);
            return vtString;
        case u't':
            ReadWord(u"true");
            return vtBoolean;
        case u'f':
            ReadWord(u"false");
            return vtBoolean;
        case u'n':
            ReadWord(u"null");
            FTexts.resize(FTexts.size() - 4);
            return vtNull;
        default:
            return ReadNumber();
        }
    }

    void ReadWord(std::u16string_view word)
    {
        for (const char16_t c : word)
            Expect(c);
        FTexts += word;
    }

    /// Only what JSON allows: a decimal without a plus sign or leading zeros.
    TYAMLValueType ReadNumber()
    {
        const TChar* start = FAt;
        const auto skipDigits = [this] {
            if (!IsDigit(Peek()))
                Refuse();
            while (IsDigit(Peek()))
                ++FAt;
        };
        bool isFloat = false;
        if (Peek() == u'-')
            ++FAt;
        if (Peek() == u'0')
            ++FAt;
        else
            skipDigits();
        if (Peek() == u'.') {
            ++FAt;
            skipDigits();
            isFloat = true;
        }
        if (Peek() == u'e' || Peek() == u'E') {
            ++FAt;
            if (Peek() == u'+' || Peek() == u'-')
                ++FAt;
            skipDigits();
            isFloat = true;
        }
        FTexts.append(start, FAt);
        return isFloat ? vtFloat : vtInteger;
    }

    /// After the opening quote, up to and past the closing one.
    void ReadString(std::u16string& into)
    {
        for (;;) {
            const TChar* start = FAt;
            while (FAt < FEnd && !IsStop(*FAt))
                ++FAt;
            into.append(start, FAt);
            switch (Peek()) {
            case u'"':
                ++FAt;
                return;
            case u'\\':
                ++FAt;
                into += ReadEscape();
                break;
            case u'\n':
            case u'\r':
            case char32_t(-1):
                Refuse();
            default:
                AppendCharacter(into);
            }
        }
    }

    static bool IsStop(TChar c)
    {
        if constexpr (sizeof(TChar) == 1)
            return StringStops[Unit(c)];
        else
            return c == u'"' || c == u'\\' || c == u'\n' || c == u'\r';
    }

    char16_t ReadEscape()
    {
        const char32_t letter = Peek();
        ++FAt;
        switch (letter) {
        case u'"':
        case u'\\':
        case u'/':
            return char16_t(letter);
        case u'b':
            return u'\b';
        case u'f':
            return u'\f';
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        case u't':
            return u'\t';
        case u'u': {
            int code = 0;
            for (int digit = 0; digit < 4; ++digit, ++FAt)
                code = code * 16 + HexDigit(Peek());
            return char16_t(code);
        }
        default:
            Refuse();
        }
    }

    /// A character of several UTF-8 bytes, which has to be well formed; UTF-16 stops only at the marks.
    void AppendCharacter(std::u16string& into)
    {
        if constexpr (sizeof(TChar) == 2) {
            into += char16_t(*FAt++);
        } else {
            const auto [code, length] = ReadUtf8Sequence(QByteArrayView(FAt, FEnd - FAt));
            if (length == 0 || IsDoubtful(code))
                Refuse();
            FAt += length;
            if (code < 0x10000) {
                into += char16_t(code);
            } else {
                into += char16_t(0xD800 + ((code - 0x10000) >> 10));
                into += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            }
        }
    }

    const TChar* FAt;
    const TChar* FEnd;
    /// Told now and then how far the text has been read, if the caller wants to give back what lies before.
    TForget FForget;
    const TChar* FForgotten;
    /// Those of the collections being read, the innermost last: each takes its own when it closes.
    std::vector<TItem> FItems;
    std::u16string FTexts;
    std::vector<QString> FKeys;
    std::u16string FKey;
    std::array<QString, 256> FSharedKeys;
    std::array<QStringList, 8> FRecentKeyLists;
};

template <class TChar>
std::optional<TYAMLDocument> ReadWith(const TChar* begin, const TChar* end, typename TReader<TChar>::TForget forget)
try {
    return TReader<TChar>(begin, end, std::move(forget)).Read();
} catch (const TNotPlain&) {
    return std::nullopt;
}

} // namespace

std::optional<TYAMLDocument> ReadPlainJSON(QByteArrayView utf8, const std::function<void(const char*)>& forget)
{
    return ReadWith(utf8.data(), utf8.data() + utf8.size(), forget);
}

std::optional<TYAMLDocument> ReadPlainJSON(QStringView text)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.data());
    return ReadWith(units, units + text.size(), {});
}

} // namespace Quillax
