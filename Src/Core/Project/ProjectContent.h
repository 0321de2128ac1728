#pragma once

#include "Core/Project/DebuggingInfo.h"
#include "Core/Project/GlobalScript.h"
#include "Core/Project/ProjectInfo.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

/// What a project shares with its proxies.
struct TProjectContent {
    QString Name;
    QString FileName;
    QString ProjectID;
    QString Author;
    QString Notes;
    QString EncryptedEditPassword;
    TCryptoAlgorithm CryptoAlgorithm = TCryptoAlgorithm::Blowfish;
    bool IsIncluded = false;
    std::atomic<bool> Modified = true; ///< Running actions set it.

    TRef<IVariableNameSpace> Variables = Create<TVariableNamespace>(u"Project"_s, TVariableScope::vtProject);
    TRef<IVariableNameSpace> RuntimeDefinedVariables = Create<TVariableNamespace>();
    TRef<ITargetCollection> ActionLists = Create<TTargetCollection>();

    std::mutex GlobalScriptsMutex;
    std::vector<TRef<TJQProjectGlobalScript>> GlobalScripts;

    TJQProjectInfo Info;
    TProjectDebuggingInfo DebuggingInfo;
};

} // namespace Quillax
