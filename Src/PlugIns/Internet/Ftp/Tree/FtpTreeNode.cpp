/*
 * Builds trees of file and folder nodes, walks them and prints them to an action's log. A node
 * owns its children and points back at its parent, so a tree lives as long as its root. The
 * function form of Accept recurses by itself, while the visitor form hands over to Walk, which
 * puts VisitEnter and VisitLeave around a node's Visit and its recursion. In both forms a False
 * ends the whole walk. Paths come from following the parent links upwards and reversing what was
 * found.
 */
#include "PlugIns/Internet/Ftp/Tree/FtpTreeNode.h"

#include "Platform/Text/ControlEscape.h"
#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"

#include <algorithm>

namespace Quillax {

std::unique_ptr<TFTPTreeNode> TFTPTreeNode::Init(const QString& name, const QByteArray& bytes, bool isFile)
{
    auto node = std::make_unique<TFTPTreeNode>();
    node->FName = name;
    node->FBytes = bytes;
    node->FIsFile = isFile;
    return node;
}

PTFTPTreeNode TFTPTreeNode::AddChild(const QString& name, const QByteArray& bytes, bool isFile)
{
    return AddChild(Init(name, bytes, isFile));
}

// Takes ownership of a child that must not be null. The returned pointer stays valid when
// FChildren grows, because the vector moves the owning pointers and not the nodes.
PTFTPTreeNode TFTPTreeNode::AddChild(std::unique_ptr<TFTPTreeNode> child)
{
    child->FParent = this;
    FChildren.push_back(std::move(child));
    return FChildren.back().get();
}

void TFTPTreeNode::SortChildren()
{
    std::stable_sort(FChildren.begin(), FChildren.end(), [](const auto& left, const auto& right) {
        // Lowered names decide first, so "README" and "Readme" tie here and their bytes then put
        // "README" in front ("E" is 0x45, "e" is 0x65).
        const int blind = left->FName.toLower().localeAwareCompare(right->FName.toLower());
        return blind != 0 ? blind < 0 : left->FBytes < right->FBytes;
    });
}

void TFTPTreeNode::UpdateDifferenceAndChildrens(TFTPItemDiff difference)
{
    FDifference = difference;
    for (const auto& child : FChildren)
        child->UpdateDifferenceAndChildrens(difference);
}

// A folder without children counts as empty, and so does one that holds only empty folders. The
// recursion tests FIsFile first, so the exception can only meet a caller that starts on a file.
bool TFTPTreeNode::IsEmptyDirectory() const
{
    if (FIsFile)
        throw EFtpError("IsEmptyDirectory was passed a file node.");
    return std::ranges::all_of(FChildren,
                               [](const auto& child) { return !child->FIsFile && child->IsEmptyDirectory(); });
}

// Looks at direct children only and compares bytes, so case matters. The node found stays owned by
// this one.
PTFTPTreeNode TFTPTreeNode::FindChild(const QByteArray& bytes) const
{
    for (const auto& child : FChildren)
        if (child->FBytes == bytes)
            return child.get();
    return nullptr;
}

// Head order calls the function before the recursion, tail order after it. Going down in tail
// order thus reaches a folder after its contents; going up in tail order starts at the root.
bool TFTPTreeNode::Accept(const std::function<bool(TFTPTreeNode&)>& function, TRecursionMethod recursion,
                          TVisitorDirection direction)
{
    const bool head = recursion == TRecursionMethod::trmHeadRecursion;
    if (head && !function(*this))
        return false;
    if (direction == TVisitorDirection::tvdVisitChildren) {
        for (const auto& child : FChildren)
            if (!child->Accept(function, recursion, direction))
                return false;
    } else if (FParent && !FParent->Accept(function, recursion, direction)) {
        return false;
    }
    return head || function(*this);
}

namespace {

// When a callback answers False, the nodes entered so far get no VisitLeave, so a visitor cannot
// count on the two being paired in a walk that was stopped.
bool Walk(TFTPTreeNode& node, TFTPTreeVisitor& visitor, TRecursionMethod recursion, TVisitorDirection direction)
{
    if (!visitor.CheckContinuation() || !visitor.VisitEnter(node))
        return false;
    bool callChildren = true;
    const bool head = recursion == TRecursionMethod::trmHeadRecursion;
    const bool children = direction == TVisitorDirection::tvdVisitChildren;
    if (head && !visitor.Visit(node, callChildren))
        return false;
    // On the way up the flag cannot prune anything, so clearing it is reported as an error. Only a
    // head walk over children may use it to skip a subtree.
    if (head && !children && !callChildren)
        throw EFtpError("Can not stop children call when recursing parents!");
    if (!head || callChildren) {
        if (children) {
            // The size is read again on each turn, so a visitor may append children to this node
            // during the walk and they are visited too. Iterators would not survive that growth.
            for (std::size_t index = 0; index < node.FChildren.size(); ++index)
                if (!Walk(*node.FChildren[index], visitor, recursion, direction))
                    return false;
        } else if (node.FParent && !Walk(*node.FParent, visitor, recursion, direction)) {
            return false;
        }
    }
    if (!head) {
        if (!visitor.Visit(node, callChildren))
            return false;
        // In tail order the recursion is already done when Visit runs, so a cleared flag comes too
        // late to be obeyed.
        if (!callChildren)
            throw EFtpError(children ? "Can not stop children call when using tail recursion!"
                                     : "Can not stop children call when recursing parents!");
    }
    return visitor.VisitLeave(node);
}

} // namespace

// The visitor's Init runs once per walk, on the starting node, and can refuse the walk before a
// node is entered.
bool TFTPTreeNode::Accept(TFTPTreeVisitor& visitor, TRecursionMethod recursion, TVisitorDirection direction)
{
    return visitor.Init(*this) && Walk(*this, visitor, recursion, direction);
}

TFtpPathParts TFTPTreeNode::RelativeParts() const
{
    TFtpPathParts parts;
    // Ends at the node without a parent, which is how the root is left out; called on the root
    // itself, the list is empty.
    for (const TFTPTreeNode* node = this; node->FParent; node = node->FParent)
        parts.push_back(node->FBytes);
    std::ranges::reverse(parts);
    return parts;
}

// With root "/srv", folder "a" and file "b.txt", the file gives "a/b.txt", or "/srv/a/b.txt" with
// the root. A folder ends in the separator: "a/".
QString TFTPTreeNode::GeneratePath(QChar separator, bool includeRoot) const
{
    QString path;
    std::vector<const TFTPTreeNode*> chain;
    for (const TFTPTreeNode* node = this; node; node = node->FParent)
        chain.push_back(node);
    std::ranges::reverse(chain);
    for (const TFTPTreeNode* node : chain) {
        if (!node->FParent && !includeRoot)
            continue;
        path += node->FName;
        if (!node->FIsFile)
            path += separator;
    }
    // The root alone, left out, is one separator.
    return path.isEmpty() ? QString(separator) : path;
}

QString TFTPTreeNode::GenerateFullPath(QChar separator) const
{
    return GeneratePath(separator, true);
}

QString TFTPTreeNode::GenerateFullPath(QChar separator, const QString& prefix) const
{
    return prefix + GeneratePath(separator, false);
}

QString TFTPTreeNode::GenerateRelativePath(QChar separator) const
{
    return GeneratePath(separator, false);
}

// ----- Printing

bool TFTPTreeVisitorPrintToLog::VisitEnter(TFTPTreeNode& node)
{
    if (!node.FIsFile)
        FFTPAction.StartMessageGroup(Text(node));
    return true;
}

bool TFTPTreeVisitorPrintToLog::VisitLeave(TFTPTreeNode& node)
{
    if (!node.FIsFile)
        FFTPAction.EndMessageGroup();
    return true;
}

// Folders are not logged here, since their message group already carries their name. The flag
// stays untouched, so the whole tree is walked.
bool TFTPTreeVisitorPrintToLog::Visit(TFTPTreeNode& node, bool&)
{
    if (node.FIsFile && FNodeTypesToInclude.contains(node.FDifference))
        FFTPAction.LogInfo(Text(node));
    return true;
}

QString TFTPTreeVisitorPrintToLog::Text(const TFTPTreeNode& node) const
{
    const QString name = ShownEscaped(node.FName);
    if (!FIncludechangeStatus)
        return name;
    switch (node.FDifference) {
    case TFTPItemDiff::tfaOrphaned:
        return name + " [Orphaned]";
    case TFTPItemDiff::tfaChanged:
        return name + " [Changed]";
    case TFTPItemDiff::tfaUnchanged:
        return name + " [Unchanged]";
    default:
        return name;
    }
}

void PrintTreeToLog(TFTPBaseAction& action, TFTPTreeNode& root, bool differencesOnly)
{
    std::set<TFTPItemDiff> kinds{TFTPItemDiff::tfaOrphaned, TFTPItemDiff::tfaChanged};
    if (!differencesOnly)
        kinds.insert({TFTPItemDiff::tfaUnknown, TFTPItemDiff::tfaUnchanged});
    // `differencesOnly` also switches the status text on, so a full print shows bare names.
    // Folders get their group even when none of their files is of a wanted kind.
    TFTPTreeVisitorPrintToLog printer(action, kinds, differencesOnly);
    root.Accept(printer, TRecursionMethod::trmHeadRecursion, TVisitorDirection::tvdVisitChildren);
}

void TFTPLogger::FileTransfer(const QString& text) const
{
    // A logger left at its defaults has no action and stays silent.
    if (FAction && FLogFileTransfers)
        FAction->LogInfo(text);
}

} // namespace Quillax
