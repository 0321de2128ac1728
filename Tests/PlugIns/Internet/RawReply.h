#pragma once

// A server whose replies hold whatever bytes a test gives them (raw_reply.py beside this file).

#include "Support/Folders.h"
#include "Support/Server.h"
#include "Support/Shell.h"

namespace Quillax::Test {

class TRawReply {
public:
    /// Both texts in Python's escapes: "220 hi\\x1b[2J".
    TRawReply(const QString& greeting, const QString& answer)
        : FServer("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/raw_reply.py")) + " --port " +
                      FPort.Text() + " --greeting " + ShellWord(greeting) + " --answer " + ShellWord(answer),
                  FPort)
    {}

    int Port() const { return FPort.Number(); }

private:
    TPort FPort;
    TServer FServer;
};

} // namespace Quillax::Test
