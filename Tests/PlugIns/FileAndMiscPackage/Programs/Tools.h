#pragma once

#include "Platform/System/Environment.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"

namespace Quillax::Test {

/// A folder at the head of PATH, for programs that record how they were called.
class TToolFolder : public TScratchFolder {
public:
    TToolFolder() { TEnvironment::Set("PATH", Path() + ':' + FFormerPath); }
    ~TToolFolder() { TEnvironment::Set("PATH", FFormerPath); }

    /// `more` is shell text that the program goes on with.
    void Add(const QString& name, const QString& more = {}) const
    {
        const QString record = "printf '%s|' \"${0##*/}\" \"$@\" > " + ShellWord(*this / "call");
        Write(name, ("#!/bin/sh\n" + record + '\n' + more + '\n').toStdString());
        In(*this, "chmod +x " + ShellWord(name));
    }

    /// "name|first argument|second argument"
    QString LastCall() const { return QString::fromStdString(Read("call")).chopped(1); }

private:
    const QString FFormerPath = TEnvironment::Value("PATH");
};

} // namespace Quillax::Test
