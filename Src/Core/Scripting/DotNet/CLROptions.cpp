/*
 * Holds the .NET settings as an options object in the options service, and gives one of them by a
 * second route that reads the product's INI file directly. Registration must come before the
 * object can be found.
 */
#include "Core/Scripting/DotNet/CLROptions.h"

#include "Core/Options/OptionsService.h"
#include "Core/Options/Registration.h"
#include "Core/Utils/FileMutex.h"
#include "Core/Utils/Product.h"
#include "Platform/Storage/IniFile.h"

namespace Quillax {

TJQCLROptions::TJQCLROptions()
    : TJQOptionsObject({.Category = "Orvanta", .Name = ".NET Framework Version", .Key = "CLRHOST"})
{}

void TJQCLROptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("HostedFrameworkVersion", &Self::HostedFrameworkVersion);
    type.Property("UseCustomAppDomain", &Self::UseCustomAppDomain);
    type.Property("UnloadOnBuildEnd", &Self::UnloadOnBuildEnd);
}

void TJQCLROptions::LoadOptions(IJQOptionsReader& reader)
{
    Inherited::LoadOptions(reader);
    // The fallback here replaces the member's initial value, which has no "v".
    HostedFrameworkVersion = reader.ReadString("HostedFrameworkVersion", "v4.0");
    // Comes last, so that freshly loaded values do not count as changes.
    SetModified(false);
}

void RegisterCLROptions()
{
    RegisterOptionsTypes();
    OptionsService()->RegisterOptions<TJQCLROptions>("DOTNETOPT");
}

TRef<IJQCLROptions> CLROptions()
{
    return FindOptions<TJQCLROptions>();
}

bool GetUseCustomAppDomain()
{
    const QString fileName = GetProductIniFileName();
    TFileMutex mutex;
    mutex.Acquire(fileName);
    // Without a stored value the custom domain is on.
    return TIniFile(fileName).ReadBool("CLRHOST", "UseCustomAppDomain", true);
}

} // namespace Quillax
