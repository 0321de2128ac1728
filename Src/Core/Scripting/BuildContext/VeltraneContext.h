#pragma once

#include "Core/Scripting/BuildContext/BuildModel.h"

namespace Quillax {

/// "Veltrane": the context file that the build server writes for a run. The host loads it before any run; until then
/// every part is there, and empty.
class TJQVeltraneContext : public TFVeltraneContextBase {
    QUILLAX_CLASS(TJQVeltraneContext, TObject);

public:
    /// False for a file that is missing, is no XML, or is no context of version 2; `GetErrors` tells of the last. A
    /// malformed value raises.
    bool LoadFromFile(const QString& fileName);
    bool LoadFromElement(const TXmlNode& context);
    const QString& GetErrors() const { return FErrors; }
    bool GetIsRunningUnderVeltrane() const { return !FFileName.isEmpty(); }

    TRef<TJQVeltraneContextBuild> GetBuild() const { return FBuild; }
    TRef<TJQVeltraneContextBuildRepos> GetRepos() const { return FRepos; }
    TRef<TJQVeltraneContextAgentProperties> GetAgentProperties() const { return FAgentProperties; }
    /// The server's variables, and whether the host is to load them as its own.
    TRef<TJQVeltraneContextVariables> GetVariables() const { return FVariables; }
    bool GetAutoLoadVariables() const { return FAutoLoadVariables; }

private:
    bool Refuse(const QString& errors);

    TRef<TJQVeltraneContextBuild> FBuild = Create<TJQVeltraneContextBuild>(TXmlNode());
    TRef<TJQVeltraneContextBuildRepos> FRepos = Create<TJQVeltraneContextBuildRepos>(TXmlNode(), QStringView());
    TRef<TJQVeltraneContextAgentProperties> FAgentProperties = Create<TJQVeltraneContextAgentProperties>(TXmlNode());
    TRef<TJQVeltraneContextVariables> FVariables = Create<TJQVeltraneContextVariables>(TXmlNode());
    bool FAutoLoadVariables = false;
    QString FFileName;
    QString FErrors;
};

using IVeltraneContext = TJQVeltraneContext;

/// The one context of the process, made on first use.
TRef<IVeltraneContext> VeltraneContext();
void ShutDownVeltraneContext();

} // namespace Quillax
