#include "Core/ActionBase/SecretForms.h"

#include "Platform/Text/ControlEscape.h"

#include <algorithm>

namespace Quillax {
namespace {

/// A path that names no file has its backslashes read as separators before it is shown.
QString AsPathShown(const QString& text)
{
    return ShownEscaped(QString(text).replace(u'\\', u'/'));
}

/// The secrets, and each other form in which a message may show one: escaped as a name or a line of a peer is, as the
/// lines of a peer's longer text are, or as a path.
TSecretForms::TForms FormsOf(const std::vector<TExpandedText>& secrets)
{
    TSecretForms::TForms forms = secrets;
    // Most escapes of a secret agree, and a form that is there already would only cost each message one more search.
    for (const TExpandedText& secret : secrets)
        for (const auto escape : {&ShownEscaped, &ShownEscapedInLines, &AsPathShown})
            if (QString escaped = escape(secret.Value);
                std::ranges::find(forms, escaped, &TExpandedText::Value) == forms.end())
                forms.push_back({std::move(escaped), escape(secret.Masked)});
    std::ranges::stable_sort(forms, std::greater(), [](const TExpandedText& form) { return form.Value.size(); });
    return forms;
}

bool IsSameSecret(const TExpandedText& one, const TExpandedText& other)
{
    return one.Value == other.Value && one.Masked == other.Masked;
}

} // namespace

std::shared_ptr<const TSecretForms::TForms> TSecretForms::Of(const std::vector<TExpandedText>& secrets)
{
    const std::lock_guard lock(FMutex);
    if (!FForms || !std::ranges::equal(secrets, FSecrets, IsSameSecret)) {
        FForms = std::make_shared<const TForms>(FormsOf(secrets));
        FSecrets = secrets;
    }
    return FForms;
}

} // namespace Quillax
