#include "Core/Utils/Masks.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Text.h"

#include <algorithm>

namespace Quillax {
namespace {

constexpr int MaxStars = 30;

/// The whole character at the position, which moves past it.
char32_t TakeCharacter(QStringView text, qsizetype& position)
{
    const QChar first = text[position++];
    if (first.isHighSurrogate() && position < text.size() && text[position].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[position++]);
    return first.unicode();
}

[[noreturn]] void RaiseInvalid(const QString& mask, qsizetype position)
{
    throw EMaskException(Format(LibraryErrors::InvalidMask, mask, position + 1));
}

} // namespace

TMask::TMask(const QString& mask, bool caseSensitive) : FCaseSensitive(caseSensitive)
{
    int stars = 0;
    for (qsizetype position = 0; position < mask.size();) {
        const char32_t c = TakeCharacter(mask, position);
        if (c == u'*' || (c == u'?' && FEndsWithStar)) {
            if (!std::exchange(FEndsWithStar, true) && ++stars > MaxStars)
                RaiseInvalid(mask, position - 1);
            continue;
        }
        TState& state = FStates.emplace_back(TState{.AfterStar = std::exchange(FEndsWithStar, false)});
        if (c == u'?')
            state.Negated = true;
        else if (c == u'[')
            ReadSet(mask, position, state);
        else
            state.Ranges = {{c, c}};
    }
}

void TMask::ReadSet(const QString& mask, qsizetype& position, TState& state)
{
    state.Negated = QStringView(mask).sliced(position).startsWith(u'!');
    position += state.Negated;
    const auto atClose = [&] { return position == mask.size() || mask[position] == u']'; };
    while (!atClose()) {
        const char32_t c = TakeCharacter(mask, position);
        if (c == u'-' && state.Ranges.empty())
            RaiseInvalid(mask, position - 1);
        if (c == u'-' && !atClose()) {
            const char32_t first = state.Ranges.back().second;
            state.Ranges.emplace_back(first, TakeCharacter(mask, position));
        } else {
            state.Ranges.emplace_back(c, c);
        }
    }
    if (position == mask.size() || state.Ranges.empty())
        RaiseInvalid(mask, position);
    ++position;
}

bool TMask::Accepts(const TState& state, char32_t c) const
{
    const auto holds = [&](char32_t code) {
        return std::ranges::any_of(state.Ranges,
                                   [=](auto range) { return code >= range.first && code <= range.second; });
    };
    const bool folds = !FCaseSensitive && c < 0x80;
    return state.Negated != (folds ? holds(UpperCase(char16_t(c))) || holds(LowerCase(char16_t(c))) : holds(c));
}

bool TMask::Matches(QStringView name) const
{
    // Only the latest * ever needs to take more, so one place to come back to is enough.
    std::size_t starState = 0;
    qsizetype starPosition = -1;
    std::size_t state = 0;
    qsizetype position = 0;
    while (state < FStates.size() || (position < name.size() && !FEndsWithStar)) {
        if (position == name.size())
            return false;
        if (state < FStates.size() && FStates[state].AfterStar) {
            starState = state;
            starPosition = position;
        }
        if (state < FStates.size() && Accepts(FStates[state], TakeCharacter(name, position))) {
            ++state;
        } else if (starPosition >= 0) {
            TakeCharacter(name, starPosition);
            position = starPosition;
            state = starState;
        } else {
            return false;
        }
    }
    return true;
}

bool MatchesMask(const QString& name, const QString& mask, bool caseSensitive)
{
    return TMask(mask, caseSensitive).Matches(name);
}

} // namespace Quillax
