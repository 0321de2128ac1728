/*
 * Compiles the text of a path into the list of operators that a query later walks. Parse reads a
 * dot or bracket at a time and leaves the details to DotOperator or BracketOperator. The methods
 * share one read position, inherited from TPathReader, and each expects the reader just behind the
 * character that selected it. Malformed input fails through Require, so no partial list gets out.
 */
#include "Platform/Text/Numbers.h"
#include "yaml/Characters.h"
#include "yaml/PathReader.h"

namespace Quillax {
namespace {

using namespace Yaml;
using TOperator = TYAMLPathProcessor::TOperator;
using enum TOperator::TType;

constexpr char MissingName[] = "Child operator in YAML path is missing a member name.";
constexpr char InvalidIndex[] = "Invalid index in YAML path.";

class TPathParser : private TPathReader {
public:
    using TPathReader::TPathReader;

    std::vector<TOperator> Parse()
    {
        Require(Take(u"$"), "A YAML path must start with a root ($) operator.");
        std::vector<TOperator> operators;
        for (SkipBlanks(); !IsEOF(); SkipBlanks()) {
            const QChar c = Read();
            Require(c != u'$', "Multiple root operators ($) in YAML path.");
            Require(c == u'.' || c == u'[', "Operator in YAML path must start with dot (.) or bracket ([).");
            operators.push_back(c == u'.' ? DotOperator() : BracketOperator());
            // The bracket methods stop in front of the closing bracket, which is taken here for
            // all of them.
            Require(c == u'.' || Take(u"]"), "Missing close bracket (]) in YAML path.");
        }
        // Descend relies on this, as it reads the operator after the descent without a check.
        Require(operators.empty() || operators.back().Type != RecursiveDescent,
                "Recursive descent operator (..) in YAML path must be followed by another operator.");
        return operators;
    }

private:
    /// The second dot of a descent is left to start the next operator.
    TOperator DotOperator()
    {
        if (Accept(u"*"))
            return {Wildcard};
        // For "$..a" the first dot yields the descent, and the second, still unread, yields the
        // name a.
        if (Current() == u'.')
            return {RecursiveDescent};
        Require(!IsEOF(), MissingName);
        QString name = Read();
        return {ChildName, name.append(ReadUntil(u"$.["))};
    }

    TOperator BracketOperator()
    {
        if (Take(u"?")) {
            Require(Take(u"("), InvalidFilter);
            // The filter parser reads on through this same reader and stops before the closing
            // parenthesis.
            TOperator filter{.Type = Filter, .Filter = ParseFilterExpression(*this)};
            Require(Take(u")"), MissingParenthesis);
            return filter;
        }
        if (IsAnyOf(Current(), u"'\""))
            return QuotedName();
        if (Take(u"*"))
            return {Wildcard};
        const std::optional<int> first = Integer();
        // A comma or bracket after the number means indices; otherwise a colon must follow.
        // Without a number, as in [:3], the slice starts at 0.
        if (first && IsAnyOf(Current(), u",]"))
            return Indices(*first);
        Require(Take(u":"), "Invalid text between brackets in YAML path.");
        return SliceFrom(first.value_or(0));
    }

    TOperator QuotedName()
    {
        const QChar quote = Read();
        const QString name = ReadUntil(u"'\"").toString();
        Require(!IsEOF() && (name == u"*" || !name.startsWith(u'*')), MissingEndQuote);
        Require(!name.isEmpty(), MissingName);
        // ReadUntil stops at either kind of quote, so this check ensures that the name ends with
        // the kind that opened it.
        Require(Read() == quote, "Quote mismatch in YAML path.");
        return {name == u"*" ? Wildcard : ChildName, name};
    }

    TOperator Indices(int first)
    {
        // Both types keep their numbers in Indices, but only ChildIndex can follow a descent.
        TOperator list{Current() == u',' ? IndexList : ChildIndex};
        for (std::optional<int> index = first;; index = Integer()) {
            // The first index is known to exist, so this catches a comma with no number behind it,
            // as in [1,].
            Require(index.has_value(), InvalidIndex);
            // Only slices may count from the end: [-1] fails, whereas [-1:] selects the last
            // entry.
            Require(*index >= 0, "Negative array index in YAML path not allowed.");
            list.Indices.push_back(*index);
            if (!Take(u","))
                break;
        }
        Require(Current() == u']', InvalidIndex);
        return list;
    }

    TOperator SliceFrom(int start)
    {
        const std::optional<int> stop = Integer();
        Require(stop || IsAnyOf(Current(), u":]"), "Invalid slice end value in YAML path.");
        std::optional<int> step;
        if (Take(u":")) {
            step = Integer();
            Require(step || Current() == u']', "Invalid slice step value in YAML path.");
            Require(Current() != u':', "Too many slice arguments in YAML path.");
        }
        // Parts left out get defaults: [::2] becomes start 0, stop -1 for the end and step 2,
        // which picks entries 0, 2 and 4 out of five.
        return {.Type = Slice, .Start = start, .Stop = stop.value_or(-1), .Step = step.value_or(1)};
    }

    /// Takes the blanks around it too.
    std::optional<int> Integer()
    {
        SkipBlanks();
        // A minus is taken only with a digit behind it; otherwise it stays unread and the caller's
        // next check rejects it.
        const bool negative = IsDigit(Peek()) && Accept(u"-");
        const QStringView digits = ReadWhile(IsDigit);
        SkipBlanks();
        if (digits.isEmpty())
            return std::nullopt;
        // A number too large for int becomes INT32_MAX instead of failing, and its negation still
        // fits. As an index it lies past the end and selects nothing.
        return StrToIntDef(digits, INT32_MAX) * (negative ? -1 : 1);
    }
};

} // namespace

TYAMLPathProcessor::TYAMLPathProcessor(const QString& path) : FOperators(TPathParser(path).Parse()) {}

} // namespace Quillax
