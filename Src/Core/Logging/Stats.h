#pragma once

#include <QString>

#include <vector>

namespace Quillax {

/// How many runs failed and succeeded in one hour, day, week or month.
struct TStatsObj {
    QString Item;
    int Fail = 0;
    int Success = 0;

    bool operator==(const TStatsObj&) const = default;
};

/// The buckets of one chart, in order.
class TStatsList {
public:
    int Count() const { return int(FObjects.size()); }
    /// Gives the new bucket's index.
    int AddStatsObject(TStatsObj object)
    {
        FObjects.push_back(std::move(object));
        return Count() - 1;
    }
    TStatsObj& GetStatObject(int index) { return FObjects.at(std::size_t(index)); }
    const TStatsObj& GetStatObject(int index) const { return FObjects.at(std::size_t(index)); }

    auto begin() const { return FObjects.begin(); }
    auto end() const { return FObjects.end(); }

private:
    std::vector<TStatsObj> FObjects;
};

struct TBuildSuccessRatio {
    int GoodBuilds = 0;
    int BadBuilds = 0;

    bool operator==(const TBuildSuccessRatio&) const = default;
};

} // namespace Quillax
