#include "Core/Scripting/BuildContext/VeltraneContext.h"

#include "Platform/Text/Numbers.h"

namespace Quillax {
namespace {

constexpr char UnknownVersion[] = "Unknown contextVersion - possibly a veltrane/quellbrook version mismatch";

std::mutex InstanceMutex;
TRef<IVeltraneContext> Instance;

} // namespace

void TJQVeltraneContext::Describe(TClassBuilder<Self>& type)
{
    type.Property("build", &Self::GetBuild);
    type.Property("repos", &Self::GetRepos);
    type.Property("agentproperties", &Self::GetAgentProperties);
    type.Property("isrunningunderveltrane", &Self::GetIsRunningUnderVeltrane);
}

bool TJQVeltraneContext::LoadFromFile(const QString& fileName)
{
    TXmlDocument document;
    try {
        document = TXmlDocument::FromFile(fileName);
    } catch (const EXmlParseError&) {
        return false;
    }
    const TXmlNode context = document.Child(u"context");
    if (!context)
        return Refuse(UnknownVersion);
    if (!LoadFromElement(context))
        return false;
    FFileName = fileName;
    return true;
}

bool TJQVeltraneContext::LoadFromElement(const TXmlNode& context)
{
    if (!context)
        return false;
    const auto version = context.FindAttribute(u"context-major-version");
    if (!version)
        return Refuse(UnknownVersion);
    if (*version != u"2")
        return Refuse("Expected Veltrane Context version [2] but file is version [" + *version + "].");

    if (const TXmlNode build = context.Child(u"build"))
        FBuild = Create<TJQVeltraneContextBuild>(build);
    if (const TXmlNode repositories = context.Child(u"build-repositories"))
        FRepos = Create<TJQVeltraneContextBuildRepos>(repositories, u"build-repository");
    if (const TXmlNode properties = context.Child(u"agent-properties"))
        FAgentProperties = Create<TJQVeltraneContextAgentProperties>(properties);
    if (const TXmlNode variables = context.Child(u"variables")) {
        FVariables = Create<TJQVeltraneContextVariables>(variables);
        FAutoLoadVariables = StrToBoolDef(variables.Attribute(u"autoLoadVariables"), false);
    }
    return true;
}

bool TJQVeltraneContext::Refuse(const QString& errors)
{
    FFileName.clear();
    FErrors = errors;
    return false;
}

TRef<IVeltraneContext> VeltraneContext()
{
    const std::lock_guard lock(InstanceMutex);
    if (!Instance)
        Instance = Create<TJQVeltraneContext>();
    return Instance;
}

void ShutDownVeltraneContext()
{
    const std::lock_guard lock(InstanceMutex);
    Instance = nullptr;
}

} // namespace Quillax
