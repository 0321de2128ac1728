#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Files/Stream.h"

namespace Quillax {

QUILLAX_ENUM(TDestExistsAct, FailIfExists, AppendIfExists, OverwriteIfExists);

class TConcatAction : public TJQAction {
    QUILLAX_CLASS(TConcatAction, TJQAction);

public:
    QString SourceFile1;
    QString SourceFile2;
    QString DestinationFile;
    TDestExistsAct DestExistsAction = TDestExistsAct::FailIfExists;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    struct TSource {
        TPath Path;
        std::unique_ptr<TFileStream> Stream = {};
    };
    using TSources = std::vector<TSource>;

    bool Appends() const { return DestExistsAction == TDestExistsAct::AppendIfExists; }
    bool AddSource(int number, const QString& text, TSources& sources);
    bool OpenSources(TSources& sources);
    bool Append(TSources& sources, const TPath& destination);
    QString AppendLocked(const TSources& sources, const TPath& destination, std::vector<std::int64_t>& copied);
    bool Write(TSources& sources, const TPath& destination, bool exists);
    std::vector<std::int64_t> CopySources(const TSources& sources, TStream& destination);
    void ReportCopies(const TSources& sources, const std::vector<std::int64_t>& copied);
};

} // namespace Quillax
