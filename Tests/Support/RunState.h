#pragma once

#include "Core/Application/Application.h"
#include "Core/Stepping/ProjectRunner.h"
#include "Support/Recorder.h"
#include "Support/Run.h"

namespace Quillax::Test {

/// In the order in which a host makes them, so that they go in the reverse one.
struct TTestRun::TState {
    TScratchFolder Folder;
    TRef<TJQApplication> Application = Create<TJQApplication>(true);
    TRef<IJQApplicationInstance> Instance = Application;
    TRef<TRecorder> Recorder = Create<TRecorder>();
    TProjectRunner Runner;

    bool HasRun = false;
    QStringList Steps;
    QString Raised;
};

} // namespace Quillax::Test
