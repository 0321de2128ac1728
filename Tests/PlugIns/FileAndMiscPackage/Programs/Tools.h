#pragma once

#include "Platform/System/Environment.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"

namespace Quillax::Test {

/// A link at the head of PATH. It has to be there before the first run, since every run restores the PATH of that one.
class TToolLink : public testing::Environment {
public:
    void SetUp() override
    {
        FHolder.emplace();
        TEnvironment::Set("PATH", *FHolder / "tools" + ':' + TEnvironment::Value("PATH"));
    }
    void TearDown() override { FHolder.reset(); }

    void PointAt(const QString& folder) const { In(*FHolder, "ln -sfn " + ShellWord(folder) + " tools"); }

private:
    std::optional<TScratchFolder> FHolder;
};

inline const auto* const ToolLink = static_cast<TToolLink*>(testing::AddGlobalTestEnvironment(new TToolLink));

/// A folder at the head of PATH, for programs that record how they were called.
class TToolFolder : public TScratchFolder {
public:
    TToolFolder() { ToolLink->PointAt(Path()); }

    /// `more` is shell text that the program goes on with.
    void Add(const QString& name, const QString& more = {}) const
    {
        const QString record = "printf '%s|' \"${0##*/}\" \"$@\" > " + ShellWord(*this / "call");
        Write(name, ("#!/bin/sh\n" + record + '\n' + more + '\n').toStdString());
        In(*this, "chmod +x " + ShellWord(name));
    }

    /// "name|first argument|second argument"
    QString LastCall() const { return QString::fromStdString(Read("call")).chopped(1); }
};

} // namespace Quillax::Test
