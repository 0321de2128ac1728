// The pages of the strong-name and linker actions.

#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/StrongName/SNActions.h"

namespace Quillax {
namespace {

constexpr char KeyFiles[] = "Key File (*.snk)|*.snk";
constexpr char AssemblyFiles[] = "Assembly (*.dll, *.exe)|*.dll;*.exe";

class TSNGenerateKeyPairFrame : public TDotNetToolBaseFrame {
public:
    TSNGenerateKeyPairFrame() : TDotNetToolBaseFrame("Generate Key Pair", {})
    {
        AddVersionPanel();
        Group("Key pair file");
        auto& file = Edit("txtFile", &TSNGenerateKeyPair::OutputFile).Button([this](const QString& text) {
            return GetFile(Action(), text.isEmpty() ? u"keypair.snk"_s : text, KeyFiles);
        });
        Check([&file] { return file.Text().isEmpty() ? "Output file cannot be blank" : ""; }, TMessageIcon::Error);
    }
};

class TSNVerifySNFrame : public TDotNetToolBaseFrame {
public:
    TSNVerifySNFrame() : TDotNetToolBaseFrame("Verify Strong Name", {})
    {
        using T = TSNVerifyAssembly;
        AddVersionPanel();
        Group("Assembly");
        GetFileEdit("txtAssembly", &T::Assembly, AssemblyFiles);
        CheckBox("chkForce", "Force", &T::Force);
        CheckBox("chkFailIfValid", "Fail if valid strong name", &T::FailIfValid);
    }
};

class TSNInstallKeyPairFrame : public TDotNetToolBaseFrame {
public:
    TSNInstallKeyPairFrame() : TDotNetToolBaseFrame("Install Key Pair", {})
    {
        using T = TSNInstallKeyPair;
        AddVersionPanel();
        Group("Key pair");
        GetFileEdit("txtKeyFile", &T::KeyFile, KeyFiles).Label("Key file:");
        Edit("txtContainer", &T::ContainerFile).Label("Container:");
    }
};

/// The options text and the working folder of a tool that runs as the user writes it.
template <class T>
class TGenericToolFrame : public TDotNetToolBaseFrame {
public:
    TGenericToolFrame(const QString& pageName, const QString& heading) : TDotNetToolBaseFrame(pageName, heading)
    {
        AddVersionPanel();
        Memo("memOptions", &T::Options);
        Group("Working folder");
        FolderEdit("txtStartDir", &T::StartDir, "Select the working folder");
    }
};

class TSNGenericFrame : public TGenericToolFrame<TSNGenericSN> {
public:
    TSNGenericFrame() : TGenericToolFrame("Run SN.EXE", "SN.EXE command line options") {}
};

class TALGenericFrame : public TGenericToolFrame<TALGenericAL> {
public:
    TALGenericFrame() : TGenericToolFrame("Run AL.EXE", "AL.EXE command line options") {}
};

class TSNExtractKeyFrame : public TDotNetToolBaseFrame {
public:
    TSNExtractKeyFrame() : TDotNetToolBaseFrame("Extract Public Key", {})
    {
        using T = TSNExtractPublicKey;
        AddVersionPanel();
        Group("Extract from");
        auto& from = RadioGroup(&T::ExtractFromType, {{"rbFromKeyFile", "Extract the public key from a key file"},
                                                      {"rbFromAssembly", "Extract the public key from an assembly"},
                                                      {"rbFromContainer", "Extract the public key from a container"}});
        GetFileEdit("txtInputKeyfile", &T::FromKeyFile, KeyFiles).Indent().EnabledBy(from[0]);
        GetFileEdit("txtAssembly", &T::FromAssembly, AssemblyFiles).Indent().EnabledBy(from[1]);
        Edit("txtContainer", &T::FromContainer).Indent().EnabledBy(from[2]);
        Group("Extract to");
        auto& to = RadioGroup(&T::ExtractToType, {{"rbToKeyFile", "Output to key file"},
                                                  {"rbToCSV", "Output to CSV"},
                                                  {"rbToClipboard", "Output to clipboard as CSV"}});
        GetFileEdit("txtOutputKeyFile", &T::ToKeyFile, KeyFiles).Indent().EnabledBy(to[0]);
        GetFileEdit("txtCSV", &T::ToCSV, "CSV Files (*.csv)|*.csv").Indent().EnabledBy(to[1]);
    }
};

class TSNResignFrame : public TDotNetToolBaseFrame {
public:
    TSNResignFrame() : TDotNetToolBaseFrame("Re-sign Assembly", {})
    {
        using T = TSNResignAssembly;
        AddVersionPanel();
        Group("Assembly");
        GetFileEdit("txtAssembly", &T::Assembly, AssemblyFiles);
        Group("Sign with");
        auto& key = RadioGroup(&T::UseKeyFile, {{"rbKeyFile", "Key file", true}, {"rbContainer", "Container", false}});
        GetFileEdit("txtKeyfile", &T::KeyFile, KeyFiles).Indent().EnabledBy(key[0]);
        Edit("txtContainer", &T::Container).Indent().EnabledBy(key[1]);
    }
};

} // namespace

void RegisterStrongNamePages()
{
    RegisterPages<TSNGenerateKeyPair, TSNGenerateKeyPairFrame>();
    RegisterPages<TSNVerifyAssembly, TSNVerifySNFrame>();
    RegisterPages<TSNInstallKeyPair, TSNInstallKeyPairFrame>();
    RegisterPages<TSNExtractPublicKey, TSNExtractKeyFrame>();
    RegisterPages<TSNResignAssembly, TSNResignFrame>();
    RegisterPages<TSNGenericSN, TSNGenericFrame>();
    RegisterPages<TALGenericAL, TALGenericFrame>();
}

} // namespace Quillax
