#include "PlugIns/FileAndMiscPackage/Files/CopyFilesAction.h"

namespace Quillax {

void TCopyFilesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.copy").ActionName("Copy File(s)").Help(554, "Plugins/CopyFiles.html");
    type.Publish("Recurse");
    DescribeWithVerb(type, "copy");
}

void TCopyFilesAction::DoCopyMove(const TPath& source, const TPath& target, TExisting existing,
                                  TTransferProgress& progress)
{
    CopyFile(source, target, existing, [&](std::int64_t done, std::int64_t total) {
        progress.Advance(done, total);
        return !IsTerminated();
    });
}

} // namespace Quillax
