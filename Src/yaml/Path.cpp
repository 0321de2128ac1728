/*
 * Runs a compiled path over a value tree. Visit applies the first operator to a value and calls
 * itself with the remaining ones for each selected child; a value left with no operators is a
 * match. Descend handles the recursive operator and Select the others. The public methods start a
 * TSearch for one query and return its matches in the order found.
 */
#include "yaml/Path.h"

#include <span>

namespace Quillax {
namespace {

using TOperator = TYAMLPathProcessor::TOperator;
using TValues = std::vector<TRef<TYAMLValue>>;
using enum TOperator::TType;

// Turns a slice into ascending indices. With 5 entries, [1:3] gives 1 and 2. A negative start
// shifts both ends by the count, so [-4:-2] becomes 1 to 3 and gives 1 and 2 as well.
std::vector<int> SliceIndices(const TOperator& slice, std::int64_t count)
{
    const bool fromEnd = slice.Start < 0;
    const bool toEnd = slice.Stop == -1 || (!fromEnd && slice.Start >= slice.Stop);
    const std::int64_t stop = toEnd ? count : std::min(count, slice.Stop + (fromEnd ? count : 0));
    std::vector<int> indices;
    // The 64-bit sum cannot overflow when the step is near the int limit, and the lower bound of 1
    // on the step keeps the loop moving. A start before the first entry is raised to 0.
    for (auto index = std::max<std::int64_t>(slice.Start + (fromEnd ? count : 0), 0); index < stop;
         index += std::max(slice.Step, 1))
        indices.push_back(int(index));
    return indices;
}

// Holds the state of one query. It refers to the caller's root, which must outlive it.
class TSearch {
public:
    TSearch(const TRef<TYAMLValue>& root, bool single) : FRoot(root), FSingle(single) {}

    TRef<TYAMLSequence> Run(std::span<const TOperator> operators)
    {
        Visit(operators, FRoot);
        return FMatches;
    }

private:
    void Visit(std::span<const TOperator> operators, const TRef<TYAMLValue>& value)
    {
        // Once a single query has its match, the pending loops still run on, but each visit ends
        // here.
        if (FSingle && FMatches->GetCount() > 0)
            return;
        // The path "$" has no operators, so its match is the root itself.
        if (operators.empty())
            return FMatches->AddValue(value);
        // A scalar or set with operators left to apply is a dead end, not an error.
        if (!value->IsMapping() && !value->IsSequence())
            return;
        if (operators[0].Type == RecursiveDescent)
            return Descend(operators, value);
        for (const auto& selected : Select(operators[0], *value))
            Visit(operators.subspan(1), selected);
    }

    /// Only a name or an index can follow a descent, and what it finds is not searched further.
    void Descend(std::span<const TOperator> operators, const TRef<TYAMLValue>& value)
    {
        // Exists because the path parser rejects a path that ends in a descent.
        const TOperator& next = operators[1];
        for (int index = 0; const auto& child : value->AsCollection()->Values()) {
            const bool found = value->IsMapping()
                                   ? next.Type == ChildName && next.Name == value->AsMapping()->GetKey(index)
                                   : next.Type == ChildIndex && next.Indices[0] == index;
            // For $..a in {a: {a: 1}, b: {a: 2}}, the outer a matches whole and its inner a is not
            // looked at; b does not match, so the search goes on inside it and finds 2.
            Visit(found ? operators.subspan(2) : operators, child);
            ++index;
        }
    }

    TValues Select(const TOperator& step, TYAMLValue& collection) const
    {
        TValues selected;
        if (step.Type == Wildcard || step.Type == Filter) {
            selected = collection.AsCollection()->Values();
            // A wildcard has an empty Filter and so keeps every entry.
            std::erase_if(selected, [&](const auto& item) { return step.Filter && !step.Filter(item, FRoot); });
        } else if (collection.IsSequence()) {
            // The order and repeats of an index list are kept, and an index past the end is
            // skipped. A name has no Indices and selects nothing in a sequence.
            for (const int index : step.Type == Slice ? SliceIndices(step, collection.GetCount()) : step.Indices)
                if (index < collection.GetCount())
                    selected.push_back(collection.GetNodes(index));
        } else if (step.Type == ChildName && collection.TryGetValue(step.Name))
            selected.push_back(collection.GetValue(step.Name));
        return selected;
    }

    const TRef<TYAMLValue>& FRoot;
    bool FSingle;
    TRef<TYAMLSequence> FMatches = Create<TYAMLSequence>(FRoot.get());
};

} // namespace

TRef<TYAMLSequence> TYAMLPathProcessor::Query(const TRef<TYAMLValue>& root) const
{
    return TSearch(root, false).Run(FOperators);
}

TRef<TYAMLValue> TYAMLPathProcessor::QuerySingle(const TRef<TYAMLValue>& root) const
{
    const auto matches = TSearch(root, true).Run(FOperators);
    return matches->GetCount() > 0 ? matches->GetItem(0) : nullptr;
}

// Compiles the path on each call; for repeated queries, keep a processor and call its member.
TRef<TYAMLSequence> TYAMLPathProcessor::Query(const TRef<TYAMLValue>& root, const QString& path)
{
    return path.isEmpty() ? Create<TYAMLSequence>(root.get()) : TYAMLPathProcessor(path).Query(root);
}

TRef<TYAMLValue> TYAMLPathProcessor::QuerySingle(const TRef<TYAMLValue>& root, const QString& path)
{
    return path.isEmpty() ? nullptr : TYAMLPathProcessor(path).QuerySingle(root);
}

} // namespace Quillax
