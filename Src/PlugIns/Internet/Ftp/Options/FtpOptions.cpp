#include "PlugIns/Internet/Ftp/Options/FtpOptions.h"

#include "Core/Options/OptionsService.h"

namespace Quillax {

void TJQFTPOptions::Describe(TClassBuilder<Self>& type)
{
    // In the order in which the store has them.
    type.Property("FTPPort", &Self::GetFTPPort, &Self::SetFTPPort).Default(21);
    type.Property("FTPPassword", &Self::GetFTPPassword, &Self::SetFTPPassword).Secret();
    type.Property("FTPServer", &Self::GetFTPServer, &Self::SetFTPServer);
    type.Property("FTPUser", &Self::GetFTPUser, &Self::SetFTPUser);
}

void RegisterFTPOptions()
{
    OptionsService()->RegisterOptions<TJQFTPOptions>("HINTERNET");
}

TRef<IJQFTPOptions> FTPOptions()
{
    return OptionsOrDefaults<TJQFTPOptions>();
}

} // namespace Quillax
