#include "Core/Variables/ResetOrder.h"

#include "Core/Lumexa/References.h"

#include <QHash>

#include <algorithm>

namespace Quillax {

namespace {

constexpr int QuotedLength = 20;

/// For each variable, by index, those that must come before it.
using TGraph = std::vector<std::vector<int>>;

/// The ")" that closes the "(" at `open`, or -1.
qsizetype FindClosingParenthesis(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype index = open; index < text.size(); ++index) {
        depth += (text[index] == u'(') - (text[index] == u')');
        if (depth == 0)
            return index;
    }
    return -1;
}

/// Depth first, on a stack of its own since a chain may be thousands long. Nothing when there is a circle.
std::optional<std::vector<int>> Sorted(const TGraph& graph)
{
    enum class TState { New, Open, Done };
    std::vector<TState> states(graph.size(), TState::New);
    std::vector<int> order;
    std::vector<std::pair<int, std::size_t>> path;
    const auto visit = [&](int node) {
        if (states[node] != TState::New)
            return states[node] == TState::Done;
        states[node] = TState::Open;
        path.emplace_back(node, 0);
        return true;
    };

    for (int start = 0; start < int(graph.size()); ++start) {
        visit(start);
        while (!path.empty()) {
            auto& [node, nextEdge] = path.back();
            if (nextEdge == graph[node].size()) {
                states[node] = TState::Done;
                order.push_back(node);
                path.pop_back();
            } else if (!visit(graph[node][nextEdge++])) {
                return {};
            }
        }
    }
    return order;
}

bool Reaches(const TGraph& graph, int from, int to)
{
    std::vector<bool> seen(graph.size());
    for (std::vector<int> pending{from}; !pending.empty();) {
        const int node = pending.back();
        pending.pop_back();
        if (node == to)
            return true;
        if (!seen[node])
            pending.insert(pending.end(), graph[node].begin(), graph[node].end());
        seen[node] = true;
    }
    return false;
}

/// `exact` with the edges of `resolved` for which `accept`, given the graph so far, agrees.
template <class TAccept>
TGraph Merged(TGraph exact, const TGraph& resolved, TAccept accept)
{
    for (int from = 0; from < int(exact.size()); ++from) {
        for (const int to : resolved[from]) {
            if (std::ranges::count(exact[from], to) == 0 && accept(exact, from, to))
                exact[from].push_back(to);
        }
    }
    return exact;
}

struct TDependencies {
    /// By references that are spelt exactly like a name, the last one first.
    TGraph Exact;
    /// By every reference, as the parser resolves it.
    TGraph Resolved;
};

TDependencies FindDependencies(const TVariableList& variables, const TRef<IVariableNameSpace>& nameSpace)
{
    const int count = int(variables.size());
    QHash<QString, int> byName;
    QHash<const IVariable*, int> byVariable;
    for (int index = 0; index < count; ++index) {
        byName.insert(variables[index]->GetName(), index);
        byVariable.insert(variables[index].get(), index);
    }

    TDependencies dependencies{TGraph(count), TGraph(count)};
    for (int index = 0; index < count; ++index) {
        const IVariable& variable = *variables[index];
        const QString text = variable.GetDefaultValue();
        const bool isTakenAsWritten =
            variable.GetIsPassword() || variable.GetVariableScope() == TVariableScope::vtEnvironment;
        if (isTakenAsWritten || !MayHoldReferences(text))
            continue;

        // A variable that names itself is for its own reset to deal with.
        const auto addTo = [index](TGraph& graph, int other) {
            if (other != index)
                graph[index].push_back(other);
        };
        for (const QString& name : BuildVariableDependancyList(FixDollarReferences(text, true)))
            addTo(dependencies.Exact, byName.value(name, index));
        std::ranges::reverse(dependencies.Exact[index]);
        for (const auto& other : FindReferencedVariables(nameSpace, text))
            addTo(dependencies.Resolved, byVariable.value(other.get(), index));
    }
    return dependencies;
}

} // namespace

TVariableList InResetOrder(const TVariableList& variables, const TRef<IVariableNameSpace>& nameSpace)
{
    const auto [exact, resolved] = FindDependencies(variables, nameSpace);
    auto order = Sorted(Merged(exact, resolved, [](const TGraph&, int, int) { return true; }));
    if (!order && Sorted(exact)) {
        const auto closesNoCircle = [](const TGraph& graph, int from, int to) { return !Reaches(graph, to, from); };
        order = Sorted(Merged(exact, resolved, closesNoCircle));
    }
    if (!order)
        throw EJQVariableRecursionException(
            "Infinite loop in TJQVariablesNameSpace.ResetVariables - probably a recursive variable reference!");

    TVariableList ordered;
    for (const int index : *order)
        ordered.push_back(variables[index]);
    return ordered;
}

QString FixDollarReferences(const QString& text, bool raiseExceptions)
{
    QString result;
    qsizetype done = 0;
    for (qsizetype dollar = text.indexOf(u"$("); dollar >= 0; dollar = text.indexOf(u"$(", done)) {
        const qsizetype inside = dollar + 2;
        result += QStringView(text).sliced(done, dollar - done);
        done = inside;
        if (dollar > 0 && text[dollar - 1] == u'$') {
            result += u'(';
        } else if (const qsizetype close = FindClosingParenthesis(text, dollar + 1); close >= 0) {
            result += u'%' + text.sliced(inside, close - inside) + u'%';
            done = close + 1;
        } else if (raiseExceptions) {
            throw EVariableException("Missing end ) after : " + text.mid(inside, QuotedLength));
        } else {
            result += u"$(";
        }
    }
    return result + text.sliced(done);
}

QStringList BuildVariableDependancyList(const QString& text)
{
    QStringList entries;
    for (qsizetype open = text.indexOf(u'%'); open >= 0;) {
        const qsizetype close = text.indexOf(u'%', open + 1);
        if (close < 0)
            break;
        if (close > open + 1)
            entries.append(text.sliced(open + 1, close - open - 1));
        open = text.indexOf(u'%', close + 1);
    }
    return entries;
}

} // namespace Quillax
