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

TSecretForms::TForms FormsOf(const std::vector<TExpandedText>& secrets)
{
    TSecretForms::TForms forms = secrets;
    for (const TExpandedText& secret : secrets)
        for (const auto escape : {&ShownEscaped, &ShownEscapedInLines, &AsPathShown}) {
            QString escaped = escape(secret.Value);
            if (escaped != secret.Value)
                forms.push_back({std::move(escaped), escape(secret.Masked)});
        }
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
