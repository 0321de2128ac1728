#include "PlugIns/Internet/Mail/EmailOptions.h"

#include "Core/Options/OptionsService.h"

namespace Quillax {

void TJQEmailOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("SMTPPort", &Self::SMTPPort).Default(25);
    type.Property("SMTPAuth", &Self::SMTPAuth);
    type.Property("SMTPEHLO", &Self::SMTPEHLO);
    type.Property("SMTPPass", &Self::SMTPPass).Secret();
    type.Property("SMTPUser", &Self::SMTPUser);
    type.Property("SMTPHost", &Self::SMTPHost);
    type.Property("SMTPSSL", &Self::SMTPSSL);
    type.Property("SMTPUseTLS", &Self::SMTPUseTLS);
    type.Property("DefaultEncoding", &Self::DefaultEncoding);
}

void RegisterEmailOptions()
{
    OptionsService()->RegisterOptions<TJQEmailOptions>("JQEMAIL");
}

TRef<IJQEmailOptions> EmailOptions()
{
    return Supports<IJQEmailOptions>(OptionsService()->GetOptions("Internet", "Email Options"));
}

} // namespace Quillax
