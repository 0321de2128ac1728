#pragma once

// The trees that the mirror and the difference action build of a local or remote folder: one node per entry, marked
// with its difference to the other side, and walked by visitors that compare, print, transfer and delete.

#include "Platform/Base/Enum.h"
#include "PlugIns/Internet/Ftp/Client/FtpListing.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Quillax {

class TFTPBaseAction;

QUILLAX_ENUM(TFTPItemDiff, tfaUnknown, tfaOrphaned, tfaChanged, tfaUnchanged);
enum class TRecursionMethod { trmHeadRecursion, trmTailRecursion };
enum class TVisitorDirection { tvdVisitChildren, tvdVisitParents };

/// What a visitor hangs on a node for its own use.
class TFTPTreeNodeUserData {
public:
    virtual ~TFTPTreeNodeUserData() = default;
};

/// The components of a path below a tree's root, each as the file system or the server has it.
using TFtpPathParts = std::vector<QByteArray>;

struct TFTPTreeNode;
using PTFTPTreeNode = TFTPTreeNode*;

class TFTPTreeVisitor;

struct TFTPTreeNode {
    PTFTPTreeNode FParent = nullptr;
    std::vector<std::unique_ptr<TFTPTreeNode>> FChildren;
    /// For logs; the root's is the root folder's path.
    QString FName;
    /// The entry's name byte for byte, as a folder or a listing gave it.
    QByteArray FBytes;
    bool FIsFile = true;
    std::int64_t FCRC = -1;
    std::int64_t FSize = -1;
    /// Milliseconds since 1970 (UTC); none when unknown.
    std::optional<std::int64_t> FDate;
    /// How exact `FDate` is, as its listing gave it.
    TFtpTimePrecision FPrecision = TFtpTimePrecision::Seconds;
    TFTPItemDiff FDifference = TFTPItemDiff::tfaUnknown;
    std::unique_ptr<TFTPTreeNodeUserData> FUserData;
    /// Of a folder: names of entries that its builder passed over (excluded, links, other kinds, folders that could
    /// not be entered). The other side's entries of these names are no orphans.
    QSet<QByteArray> FPassedOver;

    static std::unique_ptr<TFTPTreeNode> Init(const QString& name, const QByteArray& bytes, bool isFile);

    PTFTPTreeNode AddChild(const QString& name, const QByteArray& bytes, bool isFile);
    PTFTPTreeNode AddChild(std::unique_ptr<TFTPTreeNode> child);
    bool HasChildren() const { return !FChildren.empty(); }
    /// By name without regard to case; exact names break ties so that the order is always the same.
    void SortChildren();
    void UpdateDifference(TFTPItemDiff difference) { FDifference = difference; }
    void UpdateDifferenceAndChildrens(TFTPItemDiff difference);
    /// Whether no file lies anywhere below this folder.
    bool IsEmptyDirectory() const;
    PTFTPTreeNode FindChild(const QByteArray& bytes) const;

    /// A walk with a function; False from it stops the walk and answers False.
    bool Accept(const std::function<bool(TFTPTreeNode&)>& function, TRecursionMethod recursion,
                TVisitorDirection direction);
    bool Accept(TFTPTreeVisitor& visitor, TRecursionMethod recursion, TVisitorDirection direction);

    /// The components from the root (left out) to this node.
    TFtpPathParts RelativeParts() const;
    QString GenerateFullPath(QChar separator) const;
    QString GenerateFullPath(QChar separator, const QString& prefix) const;
    QString GenerateRelativePath(QChar separator) const;
    QString GeneratePath(QChar separator, bool includeRoot) const;
};

class TFTPTreeVisitor {
public:
    virtual ~TFTPTreeVisitor() = default;

    virtual bool VisitEnter(TFTPTreeNode& node) = 0;
    virtual bool VisitLeave(TFTPTreeNode& node) = 0;
    virtual bool Visit(TFTPTreeNode& node, bool& callChildren) = 0;
    virtual bool Init(TFTPTreeNode&) { return true; }

    bool CheckContinuation() const { return !FOnCheckContinuation || FOnCheckContinuation(); }

    std::function<bool()> FOnCheckContinuation;
};

/// Logs a tree: one message group per folder, one line per file of the kinds asked for.
class TFTPTreeVisitorPrintToLog : public TFTPTreeVisitor {
public:
    TFTPTreeVisitorPrintToLog(TFTPBaseAction& action, std::set<TFTPItemDiff> include, bool includeChangeStatus)
        : FFTPAction(action), FNodeTypesToInclude(std::move(include)), FIncludechangeStatus(includeChangeStatus)
    {}
    bool VisitEnter(TFTPTreeNode& node) override;
    bool VisitLeave(TFTPTreeNode& node) override;
    bool Visit(TFTPTreeNode& node, bool& callChildren) override;

private:
    QString Text(const TFTPTreeNode& node) const;

    TFTPBaseAction& FFTPAction;
    std::set<TFTPItemDiff> FNodeTypesToInclude;
    bool FIncludechangeStatus;
};

/// Prints the whole tree, or (with `differencesOnly`) its changed and orphaned files with their status.
void PrintTreeToLog(TFTPBaseAction& action, TFTPTreeNode& root, bool differencesOnly);

/// The running operation's logger: each operation hands its own to its visitors, so that two mirrors in parallel
/// branches keep their logs apart.
struct TFTPLogger {
    TFTPBaseAction* FAction = nullptr;
    bool FLogFileTransfers = false;

    void FileTransfer(const QString& text) const;
};

} // namespace Quillax
