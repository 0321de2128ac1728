#pragma once

// Entries whose names come out alike in one folder of an image's tree are told apart by a number: the least that
// makes a name that no other entry has.

#include <map>
#include <set>

namespace Quillax {

/// The names that the entries of one folder take in one tree.
template <class TText>
class TFreeNames {
public:
    bool IsTaken(const TText& name) const { return FTaken.contains(name); }
    void Take(const TText& name) { FTaken.insert(name); }

    /// `name` where it is free, else `numbered(name, n)` for the least n from 1 that is free; it is not taken by
    /// this. A name is never given back, so the numbers below the one found last for `name` are still taken: the
    /// search goes on from there, and many names that come out alike cost a few look-ups each, not one another's.
    template <class TNumbered>
    TText FirstFree(const TText& name, TNumbered numbered)
    {
        if (!IsTaken(name))
            return name;
        for (int& number = FFirstNumber.try_emplace(name, 1).first->second;; ++number)
            if (TText candidate = numbered(name, number); !IsTaken(candidate))
                return candidate;
    }

private:
    std::set<TText> FTaken;
    std::map<TText, int> FFirstNumber;
};

} // namespace Quillax
