/*
 * Compiles and runs regular expressions on UTF-16 text through PCRE2. `Compile` looks a pattern up
 * in a cache under a lock and builds it on a miss; the constructor repairs the source, compiles it
 * and works out how far back a search may look. A finished pattern is not changed, and each
 * `Search` makes its own match data, which is what lets threads share it. The text searched must
 * have gone through `WellFormed` first, since the search tells PCRE2 to skip its own check.
 */
#include "Platform/Text/Pattern.h"

#include "Platform/Text/Encoding.h"
#include "Platform/Text/Format.h"

// Must come before the include: it maps the unsuffixed PCRE2 names to the 16-bit library, whose
// code type the header declares.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <map>
#include <mutex>

namespace Quillax {
namespace {

/// A full cache is emptied; patterns that are in use live on.
constexpr std::size_t CacheCapacity = 512;

template <class THandle>
using TOwned = std::unique_ptr<THandle, void (*)(THandle*)>;

// PCRE2's create functions answer null when memory runs out, which becomes `std::bad_alloc` here.
template <class THandle>
TOwned<THandle> Own(THandle* handle, void (*release)(THandle*))
{
    if (!handle)
        throw std::bad_alloc();
    return {handle, release};
}

// A null view has no characters to point at, so PCRE2 gets an empty literal instead of a null
// pointer.
PCRE2_SPTR Units(QStringView text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.isNull() ? u"" : text.utf16());
}

QString ErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, std::size(buffer));
    // The length is negative when PCRE2 reports a failure of its own; the message is then empty.
    return QString(reinterpret_cast<const QChar*>(buffer), std::max(length, 0));
}

std::uint32_t CompileOptions(TPatternFlags flags)
{
    // \C could end a match inside a surrogate pair, where no search may start.
    return PCRE2_UTF | PCRE2_NEVER_BACKSLASH_C | (flags.IgnoreCase ? PCRE2_CASELESS : 0) |
           (flags.MultiLine ? PCRE2_MULTILINE : 0) | (flags.ExplicitCapture ? PCRE2_NO_AUTO_CAPTURE : 0) |
           (flags.DotAll ? PCRE2_DOTALL : 0) | (flags.Extended ? PCRE2_EXTENDED : 0) |
           (flags.ForScript ? PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY | PCRE2_MATCH_UNSET_BACKREF : 0);
}

/// PCRE2 refuses a hyphen after a class in a set, as in [\w-.], which stored patterns use for the hyphen itself.
pcre2_code* CompileCode(QString source, TPatternFlags flags)
{
    const auto context = Own(pcre2_compile_context_create(nullptr), pcre2_compile_context_free);
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
    // In a script's pattern a letter that has no meaning after a backslash stands for itself.
    pcre2_set_compile_extra_options(context.get(), flags.ForScript ? PCRE2_EXTRA_BAD_ESCAPE_IS_LITERAL : 0);
    // Each pass either returns, raises, or escapes one more hyphen and compiles again: [\w-.]
    // becomes [\w\-.]. `escaped` counts the backslashes put in so far.
    for (int escaped = 0;; ++escaped) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        if (pcre2_code* code =
                pcre2_compile(Units(source), source.size(), CompileOptions(flags), &error, &offset, context.get()))
            return code;
        const auto at = qsizetype(offset);
        // Only a refused range whose offset lies at a hyphen is mended; every other error is
        // reported.
        if (error != PCRE2_ERROR_CLASS_INVALID_RANGE || !source.mid(at).startsWith(u'-'))
            throw ERegularExpressionError(Format("Error in regular expression at offset %d: %s",
                                                 std::max<qsizetype>(ToUtf8(source.left(at)).size() - escaped, 0),
                                                 ErrorText(error)));
        source.insert(at, u'\\');
    }
}

} // namespace

QString WellFormed(QString text)
{
    if (text.isValidUtf16())
        return text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is a whole character, and both units are passed
        // over. Any other surrogate is alone and is replaced in place.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

std::shared_ptr<const TPattern> TPattern::Compile(const QString& pattern, TPatternFlags flags)
{
    struct TCache {
        std::mutex Mutex;
        std::map<std::pair<QString, TPatternFlags>, std::shared_ptr<const TPattern>> Patterns;
    };
    // Never destroyed, so a pattern can still be compiled while other static objects are being
    // torn down.
    static auto& cache = *new TCache;

    // Held while compiling too, so two threads asking for the same new pattern build it once; the
    // second finds it in the cache.
    const std::lock_guard lock(cache.Mutex);
    if (const auto found = cache.Patterns.find({pattern, flags}); found != cache.Patterns.end())
        return found->second;
    // Built before the cache is touched: a pattern that raises leaves the cache as it was and is
    // not stored.
    const std::shared_ptr<const TPattern> compiled(new TPattern(pattern, flags));
    if (cache.Patterns.size() == CacheCapacity)
        cache.Patterns.clear();
    return cache.Patterns[{pattern, flags}] = compiled;
}

TPattern::TPattern(const QString& pattern, TPatternFlags flags)
    : FCode(nullptr, pcre2_code_free), FMatchesEmpty(flags.ForScript)
{
    // Only a script's pattern may be empty.
    if (pattern.isEmpty() && !FMatchesEmpty)
        throw ERegularExpressionError("A regular expression specified in RegEx is required");
    const QString source = WellFormed(pattern);
    FCode.reset(CompileCode(source, flags));
    // Where the system allows no generated code this fails, and the interpreter runs instead.
    pcre2_jit_compile(FCode.get(), PCRE2_JIT_COMPLETE);

    // Look-behinds can nest, a character can be two units, and ^ or \b looks at one more.
    std::uint32_t lookBehind = 0;
    pcre2_pattern_info(FCode.get(), PCRE2_INFO_MAXLOOKBEHIND, &lookBehind);
    // An upper bound, not an exact reach. For (?<=ab) the look-behind is 2 and one opening is
    // counted, which gives 2 * (2 * 1 + 2) = 8 units. Named groups (?<name>) are counted as well,
    // which can only raise the bound.
    FReachBack = 2 * (qsizetype(lookBehind) * (source.count("(?<") + source.count("(*")) + 2);
}

std::vector<TTextSpan> TPattern::Search(QStringView wellFormed, qsizetype from) const
{
    from = std::max<qsizetype>(from, 0);
    // A script's pattern may still match emptily at the very end, so `from` may equal the size
    // there; otherwise nothing is left to match.
    if (from >= wellFormed.size() + FMatchesEmpty)
        return {};
    // A start in the middle of a surrogate pair moves on to the next character, as PCRE2 requires
    // a character boundary when its check is off.
    from += from < wellFormed.size() && wellFormed[from].isLowSurrogate();

    const auto data = Own(pcre2_match_data_create_from_pattern(FCode.get(), nullptr), pcre2_match_data_free);
    const auto match = [&](std::uint32_t options) {
        // PCRE2_NO_UTF_CHECK saves scanning the whole text at each search, but makes behaviour
        // undefined for text with lone surrogates.
        return pcre2_match(FCode.get(), Units(wellFormed), wellFormed.size(), from,
                           options | (FMatchesEmpty ? 0 : PCRE2_NOTEMPTY) | PCRE2_NO_UTF_CHECK, data.get(), nullptr);
    };
    int count = match(0);
    // The generated code has a small stack; the interpreter backtracks on the heap.
    if (count == PCRE2_ERROR_JIT_STACKLIMIT)
        count = match(PCRE2_NO_JIT);
    if (count == PCRE2_ERROR_NOMATCH)
        return {};
    if (count < 0)
        throw ERegularExpressionError("Error matching regular expression: " + ErrorText(count));

    // The count is the highest group that took part plus one. For (a)|(b), a match of "a" gives
    // two spans, and a match of "b" gives three, the middle one with `Start` -1. Callers must
    // therefore check the size before they read a group.
    std::vector<TTextSpan> groups(count);
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
    for (TTextSpan& group : groups) {
        if (offsets[0] != PCRE2_UNSET)
            group = {qsizetype(offsets[0]), qsizetype(offsets[1] - offsets[0])};
        offsets += 2;
    }
    return groups;
}

int TPattern::GroupCount() const
{
    std::uint32_t count = 0;
    pcre2_pattern_info(FCode.get(), PCRE2_INFO_CAPTURECOUNT, &count);
    return int(count);
}

int TPattern::GroupNumber(const QString& name) const
{
    // PCRE2 answers various negative codes on failure; all of them become -1.
    return std::max(pcre2_substring_number_from_name(FCode.get(), name.utf16()), -1);
}

} // namespace Quillax
