#include "Core/Lumexa/ExpressionEngine.h"

#include "Core/Lumexa/Descriptors/FunctionDescriptor.h"
#include "Core/Lumexa/Descriptors/ValueDescriptors.h"
#include "Core/Lumexa/Descriptors/VariableDescriptors.h"
#include "Core/Lumexa/NestingGuard.h"
#include "Core/Lumexa/Parser.h"
#include "Core/Lumexa/References.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Text/ShownValue.h"

#include <QVarLengthArray>

#include <algorithm>

namespace Quillax {

using enum TLumexaASTNodeType;
using enum TVariableType;

namespace {

/// Gives a setting another value for the length of a scope.
template <class T>
auto Override(T& setting, T value)
{
    return TFinally([&setting, old = std::exchange(setting, value)] { setting = old; });
}

template <class TAnyExpansion>
void RaiseIfAsked(const TAnyExpansion& expansion, bool raise)
{
    if (raise && !expansion.ErrorMessage.isEmpty())
        throw EInvalidExpressionException(expansion.ErrorMessage);
}

TRef<IDescriptor> Checked(TExpansion expansion, bool raise)
{
    RaiseIfAsked(expansion, raise);
    return std::move(expansion.Descriptor);
}

/// The text of an expansion whose value may be a text; empty for one that failed.
template <class TAnyExpansion>
QString CheckedText(TAnyExpansion expansion, bool raise)
{
    RaiseIfAsked(expansion, raise);
    return expansion.Failed ? QString() : std::move(expansion.Value).ToString();
}

TRef<IDescriptor> Text(QString text)
{
    return Create<TTextDescriptor>(std::move(text));
}

/// A name that the fast path may take as it stands: anything else in a reference goes to the parser.
bool IsPlainNameCharacter(QChar c)
{
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
}

/// Where a reference starts and where it ends, after its closing "%". Few texts hold more than a handful.
using TReferenceRanges = QVarLengthArray<std::pair<qsizetype, qsizetype>, 8>;

/// Finds the references of a text whose every "%" opens or closes a reference "%Name%" to a plain name, and which
/// holds no "$(". False for any other text, which the parser reads.
bool FindPlainReferences(QStringView text, TReferenceRanges& references)
{
    // One pass: no "$" can stand inside a plain name.
    for (qsizetype opening = 0; opening < text.size(); ++opening) {
        const char16_t c = text[opening].unicode();
        if (c == u'$' && opening + 1 < text.size() && text[opening + 1] == u'(')
            return false;
        if (c != u'%')
            continue;
        qsizetype closing = opening + 1;
        while (closing < text.size() && IsPlainNameCharacter(text[closing]))
            ++closing;
        if (closing == opening + 1 || closing == text.size() || text[closing] != u'%')
            return false;
        references.emplace_back(opening, closing + 1);
        opening = closing;
    }
    return true;
}

TRef<IDescriptor> DescriptorOfValue(TValuePiece value)
{
    return value.Descriptor ? std::move(value.Descriptor) : Text(std::move(value.Text));
}

/// A value that a splice puts in place of a reference: a descriptor, or a piece that may hold a plain text instead.
TValuePiece AsPiece(TRef<IDescriptor> value)
{
    return {.Descriptor = std::move(value)};
}

TValuePiece AsPiece(TValuePiece value)
{
    return value;
}

/// The text with each reference of `references` in its place replaced by the text of its value, which `valueAt(index)`
/// gives in turn, as a descriptor or as a piece; a reference that is the whole text gives its value as it stands.
template <class TValueAt>
TValuePiece Splice(const QString& text, const TReferenceRanges& references, TValueAt valueAt)
{
    if (references.isEmpty())
        return {.Text = text};
    const auto [firstOpening, firstClosing] = references.front();
    if (firstClosing - firstOpening == text.size())
        return AsPiece(valueAt(0));

    // The values come first, in order, so that the text is made in one block of its final size.
    QVarLengthArray<QString, 8> values;
    qsizetype size = text.size();
    for (qsizetype index = 0; index < references.size(); ++index) {
        values.push_back(AsPiece(valueAt(index)).ToString());
        size += values.back().size() - (references[index].second - references[index].first);
    }
    QString result(size, Qt::Uninitialized);
    QChar* out = result.data();
    const auto put = [&out](QStringView piece) { out = std::copy(piece.begin(), piece.end(), out); };
    qsizetype copied = 0;
    for (qsizetype index = 0; index < references.size(); ++index) {
        const auto [opening, closing] = references[index];
        put(QStringView(text).sliced(copied, opening - copied));
        put(values[index]);
        copied = closing;
    }
    put(QStringView(text).sliced(copied));
    return {.Text = std::move(result)};
}

/// How deep the thread is in texts that are expanded within texts: a value is shortened only where the outermost puts
/// it, so that a value of a value is not cut twice.
thread_local int TextDepth = 0;

/// A value as a text to be shown holds it: a long one is cut (`ShownValue`). Nothing is cut in a text to work with.
TValuePiece Shown(TValuePiece piece, bool isShown)
{
    if (!isShown)
        return piece;
    if (!piece.Descriptor)
        return {.Text = ShownValue(piece.Text)};
    QString text = piece.Descriptor->ToString();
    return text.size() > ShownValueLimit ? TValuePiece{.Text = ShownValue(text)} : piece;
}

bool IsInvalid(const TLumexaNode& node)
{
    return static_cast<const TLumexaASTNodeBase&>(node).IsInvalid;
}

const TRef<IDescriptor>& DescriptorOfName(const TLumexaNode& node)
{
    return static_cast<const TNameNode&>(node).Descriptor;
}

} // namespace

TExpressionEngine::TExpressionEngine(TExpressionEngineOptions options, const TProjectSource& project,
                                     const TRef<IVariableNameSpace>& nameSpace, IVariableAntiRecursion& antiRecursion)
    : FOptions(options), FAntiRecursion(antiRecursion), FResolver(nameSpace, project, antiRecursion)
{}

TExpansion TExpressionEngine::TryExpand(const QString& text)
{
    TPieceExpansion expansion = TryExpandPiece(text);
    return {expansion.Failed ? nullptr : DescriptorOfValue(std::move(expansion.Value)),
            std::move(expansion.ErrorMessage)};
}

TExpressionEngine::TPieceExpansion TExpressionEngine::TryExpandPiece(const QString& text)
{
    const auto passwordsBefore = FAntiRecursion.PasswordsRead.size();
    TPieceExpansion expansion = InternalTryExpand(text);
    if (expansion.Failed && FAntiRecursion.PasswordsRead.size() != passwordsBefore)
        expansion.ErrorMessage = ErrorWithoutPasswords(text);
    return expansion;
}

TExpansion TExpressionEngine::TryExpandDefaults(const QString& text)
{
    const auto defaults = Override(FDefaults, true);
    return TryExpand(text);
}

TRef<IDescriptor> TExpressionEngine::ExpandExpression(const QString& text, bool throwIfNotParsable)
{
    return Checked(TryExpand(text), throwIfNotParsable);
}

TRef<IDescriptor> TExpressionEngine::ExpandExpressionDefaults(const QString& text, bool throwIfNotParsable)
{
    return Checked(TryExpandDefaults(text), throwIfNotParsable);
}

/// A text of several parts is made as a text, without a descriptor to be asked for it.
QString TExpressionEngine::ExpandText(const QString& text, bool throwIfNotParsable)
{
    return CheckedText(TryExpandPiece(text), throwIfNotParsable);
}

/// A message may quote any part of any value that went into it. So the one that is shown comes from a second attempt
/// with the passwords masked; when that attempt succeeds, a password was the cause.
QString TExpressionEngine::ErrorWithoutPasswords(const QString& text)
{
    const auto masking = Override(FAntiRecursion.MaskPasswords, true);
    const TPieceExpansion masked = InternalTryExpand(text);
    if (!masked.ErrorMessage.isEmpty())
        return masked.ErrorMessage;
    return "[Expression Error]: The value of the password variable \"" + FAntiRecursion.PasswordsRead.constLast() +
           "\" could not be expanded.";
}

TExpressionEngine::TPieceExpansion TExpressionEngine::InternalTryExpand(const QString& text)
{
    if (!MayHoldReferences(text))
        return {.Value = {.Text = text}};
    ++TextDepth;
    const TFinally leave([] { --TextDepth; });
    try {
        if (auto joined = JoinPlainReferences(text))
            return {.Value = std::move(*joined)};
        const auto parsed = TLumexaParser(FOptions, &FResolver).Parse(text);
        QStringList errors;
        for (const auto& error : parsed.Errors)
            errors.append(error.ErrorDescription);
        TRef<IDescriptor> joined = Join(text, *parsed.AST);
        const bool failed = !joined;
        return {.Value = {.Descriptor = std::move(joined)}, .ErrorMessage = errors.join(u'|'), .Failed = failed};
    } catch (const std::exception& error) {
        return {.ErrorMessage = MessageOf(error), .Failed = true};
    }
}

TRef<IDescriptor> TExpressionEngine::Join(const QString& text, const TLumexaNode& source)
{
    QVarLengthArray<const TLumexaNode*, 8> children;
    TReferenceRanges references;
    for (const auto& child : source.GetChildNodes()) {
        if (IsInvalid(*child))
            continue;
        const TTextRange range = child->GetTextRange();
        children.push_back(child.get());
        references.emplace_back(range.GetStartOffset() - 1, range.GetEndOffset() - 1);
    }
    return DescriptorOfValue(Splice(
        text, references, [&](qsizetype index) { return Shown(AsPiece(GetValueOf(*children[index])), IsShowing()); }));
}

/// Most texts name nothing but variables of this namespace, and these the parser would turn into the same values: so
/// they are read without building a tree. Nothing for a text that needs the parser, which says what is wrong with it.
std::optional<TValuePiece> TExpressionEngine::JoinPlainReferences(const QString& text)
{
    TReferenceRanges references;
    const TRef<IVariableNameSpace>& nameSpace = GetVariableNameSpace();
    if (FOptions.IgnorePercentExpressions || !nameSpace || !FindPlainReferences(text, references))
        return std::nullopt;
    QVarLengthArray<TRef<IVariable>, 8> variables;
    for (const auto& [opening, closing] : references) {
        // An unknown name may still be an object's, and a failure must read as the parser words it.
        auto variable = nameSpace->ResolveVariableName(QStringView(text).sliced(opening + 1, closing - opening - 2));
        if (!variable)
            return std::nullopt;
        variables.push_back(std::move(variable));
    }

    return Splice(text, references, [&](qsizetype index) {
        const TNestingGuard nesting;
        return Shown(ReadVariableValue(*variables[index], false, true), IsShowing());
    });
}

/// Whether the text at hand is the outermost of one that is to be shown, where passwords read as asterisks.
bool TExpressionEngine::IsShowing() const
{
    return FAntiRecursion.MaskPasswords && TextDepth == 1;
}

/// Evaluates macros in this engine's namespace, where both forms of reference always count.
TVariableExpanderFunc TExpressionEngine::Expander()
{
    return [this](bool useDefaults, const TRef<IVariableNameSpace>&, IVariableAntiRecursion&, const QString& text,
                  bool raiseExceptions) {
        const auto options = Override(FOptions, {});
        const auto defaults = Override(FDefaults, FDefaults || useDefaults);
        return CheckedText(InternalTryExpand(text), raiseExceptions);
    };
}

TRef<IDescriptor> TExpressionEngine::GetValueOf(const TLumexaNode& node)
{
    const TNestingGuard nesting;
    switch (node.GetNodeType()) {
    case VariableExpression:
        return GetValueOfVariable(static_cast<const TVariableExpressionNode&>(node));
    case ObjectExpression:
        return GetValueOfChain(node);
    case Literal:
        return Text(static_cast<const TLiteralNode&>(node).StringLiteral);
    case Escaped:
        return Text(static_cast<const TEscapedNode&>(node).UnEscapedValue);
    default:
        return Text({});
    }
}

/// The value of the last member of a reference, once every function in it has its arguments.
TRef<IDescriptor> TExpressionEngine::GetValueOfChain(const TLumexaNode& reference)
{
    for (const auto& member : reference.GetChildNodes()) {
        if (member->IsType(FunctionExpression))
            As<IFunctionDescriptor>(*DescriptorOfName(*member)).SetParameters(EvaluateParameters(*member));
    }
    const TLumexaNode& last = *reference.GetChildNodes().back();
    const TRef<IDescriptor>& descriptor = DescriptorOfName(last);
    // A member is worked out now, so that its failure is a failure of the expansion.
    return last.IsType(ObjectName) ? descriptor : DescriptorOf(descriptor->GetValue());
}

TRef<IDescriptor> TExpressionEngine::GetValueOfVariable(const TVariableExpressionNode& expression)
{
    if (!expression.Descriptor)
        return Text(expression.GetNameNode()->Name);
    IVariableDescriptor& descriptor = *expression.Descriptor;
    if (expression.GetChildNodes().back()->IsType(VariableName))
        return GetVariableValue(*descriptor.Variable(), descriptor.UseDefault, expression.ExpandExpression);

    // Read here, and not at the bottom of the chain of calls, where a macro would nest far deeper than is counted.
    descriptor.GetValue();
    return GetValueOfChain(expression);
}

/// Only the last item of an argument counts, and an empty argument ends the list.
QStringList TExpressionEngine::EvaluateParameters(const TLumexaNode& function)
{
    QStringList arguments;
    for (const auto& parameter : function.GetChildNodes()) {
        if (parameter->GetChildNodeCount() == 0)
            break;
        const TLumexaNode& item = *parameter->GetChildNodes().back();
        if (item.IsType(Escaped))
            throw Exception("Unknown node type passed to GetValueOf IASTFunctionParameterNode.");
        arguments.append(GetValueOf(item)->ToString());
    }
    return arguments;
}

TRef<IDescriptor> TExpressionEngine::GetVariableValue(const IVariable& variable, bool useDefault, bool expandExpression)
{
    return DescriptorOfValue(ReadVariableValue(variable, useDefault, expandExpression));
}

/// Reads the variable at most once: a macro costs a whole evaluation each time.
TValuePiece TExpressionEngine::ReadVariableValue(const IVariable& variable, bool useDefault, bool expandExpression)
{
    const bool byDefault = useDefault || FDefaults;
    // The most common kind, a plain string, is read under one lock instead of three.
    if (auto plain = byDefault ? std::nullopt : variable.TryPlainText())
        return expandExpression ? ExpandValue(variable, std::move(plain->Text), plain->RecursionKey)
                                : TValuePiece{.Text = std::move(plain->Text)};
    const auto readText = [&] { return variable.GetAsString(Expander(), FAntiRecursion, true); };
    const auto readValue = [&] { return variable.GetAsVariant(Expander(), FAntiRecursion, true); };
    const auto textValue = [&](auto read) {
        QString value = byDefault ? variable.GetDefaultValue() : read();
        return expandExpression ? ExpandValue(variable, std::move(value)) : TValuePiece{.Text = std::move(value)};
    };
    const auto formattedOr = [&](auto convert) {
        return variable.GetFormatString().isEmpty() ? TValuePiece{.Descriptor = DescriptorOf((readValue().*convert)())}
                                                    : TValuePiece{.Text = readText()};
    };

    switch (variable.GetVariableType()) {
    case btInteger:
        return formattedOr(&TVariant::ToInt64);
    case btDouble:
        return formattedOr(&TVariant::ToDouble);
    case btDateTime:
        return formattedOr(&TVariant::ToDateTime);
    case btBoolean:
        return {.Descriptor = DescriptorOf(readValue().ToBool())};
    case btPassword:
        if (FAntiRecursion.MaskPasswords)
            return {.Text = u"*****"_s};
        FAntiRecursion.PasswordsRead.append(variable.GetName());
        return textValue(readText);
    case btString:
        return textValue(readText);
    case btVariant:
        break;
    }

    // A text from the environment must not be taken for a Boolean.
    if (variable.GetIsInEnvironment() && variable.GetVariantType() == VT_BSTR)
        return textValue(readText);
    const TVariant value = readValue();
    return value.IsString() ? textValue([&] { return value.ToString(); })
                            : TValuePiece{.Descriptor = DescriptorOf(value)};
}

/// A value that names nothing is its own expansion, and stays the text that it is.
TValuePiece TExpressionEngine::ExpandValue(const IVariable& variable, QString value)
{
    return ExpandValue(variable, std::move(value), variable.GetRecursionKey());
}

TValuePiece TExpressionEngine::ExpandValue(const IVariable& variable, QString value, const QString& key)
{
    if (!FAntiRecursion.TryPushVariable(key))
        throw EVariableRecursionException("Recursive Variable reference found : " + variable.GetName());
    std::optional<TPieceExpansion> expansion;
    if (MayHoldReferences(value))
        expansion = InternalTryExpand(value);
    if (!FAntiRecursion.TryPopVariable(key))
        throw EVariableRecursionException("Recursion protection failed : " + variable.GetName());
    if (!expansion)
        return {.Text = std::move(value)};
    RaiseIfAsked(*expansion, true);
    return std::move(expansion->Value);
}

TRef<IDescriptor> TExpressionEngine::ExpandVariable(const TRef<IVariable>& variable)
{
    const bool isBusy = std::ranges::count(FExpandedVariables, variable) > 0;
    const TRef<IVariable> actual = isBusy ? GetVariableNameSpace()->TryFindOverridden(*variable) : variable;
    if (!actual)
        return Text({});
    FExpandedVariables.push_back(actual);
    const TFinally done([this] { FExpandedVariables.pop_back(); });
    return GetVariableValue(*actual, false, true);
}

} // namespace Quillax
