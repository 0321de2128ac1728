#include "Core/Actions/Custom/ActionSupport.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Core/Actions/Custom/Definitions/ActionDef.h"
#include "Core/Options/OptionsObject.h"
#include "Platform/System/HostDialogs.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

/// What the replacements bring is not searched again, and a tag that is never closed stays.
QString ReplaceTags(QStringView text, QStringView open, QStringView close,
                    const std::function<QString(const QString&)>& replacement)
{
    QString result;
    for (qsizetype start = 0; (start = text.indexOf(open)) >= 0;) {
        const qsizetype contentStart = start + open.size();
        const qsizetype end = text.indexOf(close, contentStart);
        if (end < 0)
            break;
        result += text.first(start);
        result += replacement(text.sliced(contentStart, end - contentStart).toString());
        text = text.sliced(end + close.size());
    }
    return result += text;
}

bool Holds(const TRef<IProperty>& property)
{
    const TVariant value = property ? property->GetValue() : TVariant(false);
    return value.IsString() ? !value.ToString().isEmpty() : value.ToDouble() != 0;
}

QString ChooseText(const QString& content, const IPropertyStore& properties)
{
    if (!content.contains(u':'))
        return content;
    return Holds(properties.Find(content.section(u':', 0, 0))) ? content.section(u':', 1, 1) : content.section(u':', 2);
}

} // namespace

QString FormatActionDescription(const QString& format, const QString& actionName, const IPropertyStore& properties)
{
    if (format.isEmpty() || format == ActionNameTag)
        return actionName;
    const QString chosen =
        ReplaceTags(format, u"{?", u"?}", [&](const QString& content) { return ChooseText(content, properties); });
    QString text = ReplaceTags(chosen, u"{", u"}", [&](const QString& name) {
        if (SameText(name, u"Action Name"))
            return actionName;
        const auto property = properties.Find(name);
        return property && !property->Encrypted ? property->Text : QString();
    });
    return text.replace(CRLF, u" "_s);
}

void AddOptionsError(IJQActionValidationError& errors, const QString& message, const IInterface* options)
{
    const auto* object = Supports<const IJQOptionsObject>(options);
    if (!object)
        return;
    const QString& name = object->GetOptionsName();
    errors.AddError(ContainsText(name, u"options") ? name : Trim(name) + " Options", message, options);
}

void AddValidationFailure(IJQActionValidationError& errors, const std::exception& error)
{
    errors.AddError("Error Validating action :", MessageOf(error).replace(CRLF, u" "_s));
}

void ShowingEventErrors(const char* event, const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        ShowMessage(Format("Error occured in %s action event:\r\n%s", event, MessageOf(error)), TMessageIcon::Error);
    }
}

} // namespace Quillax
