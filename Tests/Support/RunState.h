#pragma once

#include "Core/Application/Application.h"
#include "Core/Stepping/ProjectRunner.h"
#include "Platform/Base/Finally.h"
#include "Support/Recorder.h"
#include "Support/Run.h"

namespace Quillax::Test {

/// In the order in which a host makes them, so that they go in the reverse one.
struct TTestRun::TState {
    TScratchFolder Folder;
    TRef<TJQApplication> Application = Create<TJQApplication>(true);
    /// A host closes the project before it lets the instance go. Otherwise the log would be closed by whichever
    /// thread happens to drop the last reference, a moment later, and a project opened at once would find it locked.
    const TFinally<std::function<void()>> CloseProject{[this] { Application->CloseProject(); }};
    TRef<IJQApplicationInstance> Instance = Application;
    TRef<TRecorder> Recorder = Create<TRecorder>();
    TProjectRunner Runner;

    bool HasRun = false;
    QStringList Steps;
    QString Raised;
};

} // namespace Quillax::Test
