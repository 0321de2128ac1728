#include "PlugIns/FileAndMiscPackage/Files/MoveFilesAction.h"

namespace Quillax {

void TMoveFilesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.move").ActionName("Move File(s)").Help(555, "Plugins/MoveFiles.html");
    DescribeWithVerb(type, "move");
}

void TMoveFilesAction::DoCopyMove(const TPath& source, const TPath& target, TExisting existing,
                                  TTransferProgress& progress)
{
    MoveFile(source, target, existing, [&](std::int64_t done, std::int64_t total) {
        progress.Advance(done, total);
        return true;
    });
}

} // namespace Quillax
