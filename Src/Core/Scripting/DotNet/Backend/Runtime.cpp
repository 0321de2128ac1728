// Starts Mono, and no more: all that follows goes through the two ports.

#include "Core/Scripting/DotNet/Mono.h"
#include "Core/Scripting/Managed/ResidentThread.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/System/Backend.h"

#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>

namespace Quillax {
namespace {

void RequireFile(const TPath& path)
{
    if (!FileExists(path))
        throw EBackendUnavailable(path.Text() + " is missing.");
}

TPort ConnectDefaultDomain(MonoDomain* domain, const TPath& assemblyFile, TPort corePort, std::int64_t domainID)
{
    MonoAssembly* assembly = mono_domain_assembly_open(domain, assemblyFile.Native());
    MonoImage* image = assembly ? mono_assembly_get_image(assembly) : nullptr;
    MonoClass* link = image ? mono_class_from_name(image, "Quillax.Actions.Hosting", "Link") : nullptr;
    MonoMethod* connect = link ? mono_class_get_method_from_name(link, "Connect", 2) : nullptr;

    void* arguments[] = {&corePort, &domainID};
    MonoObject* failure = nullptr;
    MonoObject* port = connect ? mono_runtime_invoke(connect, nullptr, arguments, &failure) : nullptr;
    if (!port || failure)
        throw EBackendUnavailable(assemblyFile.Text() + " cannot be loaded.");
    return *static_cast<TPort*>(mono_object_unbox(port));
}

class TMonoBackend : public IMonoBackend {
public:
    TPort Start(const QString& version, bool asServer, TPort corePort, std::int64_t domainID) override
    {
        const TPath assemblyFile = ProgramFolder() + "/Quillax.Actions.dll";
        RequireFile(assemblyFile);
        // Without its class library the runtime would end the process.
        mono_set_dirs(nullptr, nullptr);
        RequireFile(FromNativeBytes(mono_assembly_getrootdir()) + "/mono/4.5/mscorlib.dll");

        TPort port = nullptr;
        RunOnResidentThread([&] {
            if (!FDomain)
                FDomain = StartRuntime(version, asServer);
            mono_jit_thread_attach(FDomain);
            port = ConnectDefaultDomain(FDomain, assemblyFile, corePort, domainID);
        });
        return port;
    }

private:
    static MonoDomain* StartRuntime(const QString& version, bool asServer)
    {
        // The class library's native helpers expect the runtime's symbols to be global.
        const TSharedLibrary runtime("libmonosgen-2.0.so.1", TSharedLibrary::TSymbols::Global);
        mono_set_signal_chaining(true);
        mono_config_parse(nullptr);
        mono_config_set_server_mode(asServer);
        MonoDomain* domain = mono_jit_init_version("Orvanta", version.toUtf8().constData());
        if (!domain)
            throw EBackendUnavailable("Mono has no runtime " + version + '.');
        mono_domain_set_config(domain, ToNativeBytes(QString(ProgramFolder() + u'/')).constData(), "orvanta.config");
        return domain;
    }

    MonoDomain* FDomain = nullptr;
};

} // namespace

QUILLAX_EXPORT_COMPANION(IMonoBackend, TMonoBackend);

} // namespace Quillax
