#pragma once

#include "yaml/Collections.h"

#include <functional>

namespace Quillax {

/// Whether an item passes a filter, given the value that the query started from.
using TYAMLFilter = std::function<bool(const TRef<TYAMLValue>& item, const TRef<TYAMLValue>& root)>;

/// A compiled path such as `$.books[?(@.price < 10)].title`. Sets are never entered.
class TYAMLPathProcessor {
public:
    struct TOperator {
        enum class TType { ChildName, ChildIndex, RecursiveDescent, Wildcard, IndexList, Slice, Filter };

        TType Type;
        QString Name;
        std::vector<int> Indices;
        int Start = 0;
        int Stop = -1; ///< -1 is the end.
        int Step = 1;
        TYAMLFilter Filter;
    };

    /// Raises `EYAMLPathError`.
    explicit TYAMLPathProcessor(const QString& path);

    /// The tree's own values, in a new sequence.
    TRef<TYAMLSequence> Query(const TRef<TYAMLValue>& root) const;
    /// The first match, or none.
    TRef<TYAMLValue> QuerySingle(const TRef<TYAMLValue>& root) const;
    /// An empty path matches nothing.
    static TRef<TYAMLSequence> Query(const TRef<TYAMLValue>& root, const QString& path);
    static TRef<TYAMLValue> QuerySingle(const TRef<TYAMLValue>& root, const QString& path);

private:
    std::vector<TOperator> FOperators;
};

} // namespace Quillax
