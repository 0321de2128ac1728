// An action's place in its tree, and the way of a run through that tree.

#include "Core/ActionBase/Action.h"

#include "Platform/Base/Finally.h"

namespace Quillax {

// Takes the action out of its old parent's list, sets the link, and only then enters it in the new
// list and announces the change, so `ParentChanged` runs with both directions in place. A null
// parent just detaches the action, and `ParentChanged` is not called.
void TJQAction::SetParent(const TRef<TJQAction>& parent)
{
    Assert(!parent || (parent.get() != this && !parent->IsUnder(*this)), "An action cannot be put under itself");
    // Holds the action through the move, as the old parent's list may have the last reference to
    // it.
    const TRef<TJQAction> self = RefTo(this);
    const TRef<TJQAction> newParent = parent; // The argument may be an entry of the list that changes.
    if (const auto oldParent = GetParent())
        oldParent->RemoveChildAction(*this);
    FParent = newParent;
    FHasParentLink = newParent != nullptr;
    if (newParent) {
        newParent->AddChildAction(self);
        ParentChanged();
    }
}

// Sets the upward link alone: no child list changes and `ParentChanged` is not called, so the
// caller has to see to both.
void TJQAction::InternalSetParent(const TRef<TJQAction>& parent)
{
    Assert(parent != nullptr, "InternalSetParent needs a parent");
    FParent = parent;
    FHasParentLink = true;
}

void TJQAction::ParentChanged()
{
    HandleParentChanged();
    for (const auto& child : FChildren)
        child->ParentChanged();
}

// An action is not under itself, which is why `SetParent` compares the two separately.
bool TJQAction::IsUnder(const TJQAction& ancestor) const
{
    const auto parent = GetParent();
    return parent && (parent.get() == &ancestor || parent->IsUnder(ancestor));
}

TRef<TJQAction> TJQAction::GetChildAction(int index) const
{
    return index >= 0 && index < GetChildActionCount() ? FChildren[index] : nullptr;
}

// `FSiblingIndex` is only a hint. It keeps its old value after a removal, and `FListCount` allows
// for an action in several lists, where the hint fits the one that wrote it last. So the entry is
// compared first, and a mismatch leads to a search of the whole list.
int TJQAction::GetChildActionIndexOf(const TJQAction& action) const
{
    if (action.FListCount == 0)
        return -1;
    if (action.FSiblingIndex < GetChildActionCount() && FChildren[action.FSiblingIndex].get() == &action)
        return action.FSiblingIndex;
    const auto found = std::ranges::find_if(FChildren, [&](const auto& child) { return child.get() == &action; });
    return found == FChildren.end() ? -1 : int(found - FChildren.begin());
}

TRef<TJQAction> TJQAction::Sibling(int offset) const
{
    const auto parent = GetParent();
    const int index = parent ? parent->GetChildActionIndexOf(*this) : -1;
    return index < 0 ? nullptr : parent->GetChildAction(index + offset);
}

// `index` may equal the number of children, which gives an empty range and null, but must not
// exceed it.
TRef<TJQAction> TJQAction::RunnableChildFrom(int index) const
{
    const auto found = std::ranges::find_if(FChildren.begin() + index, FChildren.end(), &TJQAction::GetIsRunable);
    return found == FChildren.end() ? nullptr : *found;
}

// All direct children are compared before any deeper action. After that each child's subtree is
// searched in turn, so a deep match under the first child wins over a shallower one under the
// second.
TRef<TJQAction> TJQAction::GetActionByOriginalID(const QString& originalID) const
{
    for (const auto& child : FChildren)
        if (SameText(child->GetOriginalActionID(), originalID))
            return child;
    for (const auto& child : FChildren)
        if (auto found = child->GetActionByOriginalID(originalID))
            return found;
    return nullptr;
}

void TJQAction::AddChildAction(const TRef<TJQAction>& action)
{
    if (IsChildAction(*action))
        return;
    action->FSiblingIndex = GetChildActionCount();
    ++action->FListCount;
    FChildren.push_back(action);
    ForgetChildErrors();
}

void TJQAction::RemoveChildAction(const TJQAction& action)
{
    const int index = GetChildActionIndexOf(action);
    if (index < 0)
        return;
    // The count goes down before the erasure, which may release the child, and with it the object
    // behind `action`.
    --FChildren[index]->FListCount;
    FChildren.erase(FChildren.begin() + index);
    RenumberChildren(index);
    ForgetChildErrors();
}

void TJQAction::RemoveChildren()
{
    for (const auto& child : std::exchange(FChildren, {}))
        --child->FListCount;
    ForgetChildErrors();
}

void TJQAction::MoveChild(const TJQAction& child, const TJQAction& reference, int offset)
{
    const int from = GetChildActionIndexOf(child);
    const int anchor = GetChildActionIndexOf(reference);
    if (from < 0 || anchor < 0 || from == anchor)
        return;
    // Offset 0 puts the child before the reference and 1 after it. Taking the child out first
    // shifts a later reference down by one: in A B C D, moving A after C gives 2 + 1 - 1 = 2,
    // hence B C A D.
    const int to = anchor + offset - (from < anchor ? 1 : 0);
    const TRef<TJQAction> moved = FChildren[from];
    FChildren.erase(FChildren.begin() + from);
    FChildren.insert(FChildren.begin() + to, moved);
    // Entries before the lower of the two positions have not moved.
    RenumberChildren(std::min(from, to));
}

void TJQAction::RenumberChildren(int from)
{
    for (int index = from; index < GetChildActionCount(); ++index)
        FChildren[index]->FSiblingIndex = index;
}

// `BeforeDeletion` runs from the top down, while each action still has its children; the lists are
// then emptied from the bottom up.
void TJQAction::Clear()
{
    BeforeDeletion();
    for (const auto& child : FChildren)
        child->Clear();
    RemoveChildren();
}

bool TJQAction::IsUnderAsync() const
{
    const auto parent = GetParent();
    return GetActionType() == TJQActionType::atAsyncAction || (parent && parent->IsUnderAsync());
}

bool TJQAction::IsActionOrKidsBannedUnderAsync() const
{
    return !CanRunUnderAsync() || std::ranges::any_of(FChildren, &TJQAction::IsActionOrKidsBannedUnderAsync);
}

bool TJQAction::CanMoveTo(const TJQAction& newParent) const
{
    return !(newParent.IsUnderAsync() && IsActionOrKidsBannedUnderAsync());
}

bool TJQAction::GetHasChildErrors() const
{
    if (FChildErrorsKnown)
        return FChildErrors;
    // Every child is asked, even after an error, so that all below are known once this is.
    bool found = false;
    // `found` stands last because `||` would otherwise skip the remaining children after the first
    // error.
    for (const auto& child : FChildren)
        found = child->GetHasChildErrors() || child->GetActionStatus() == TJQActionStatus::bsError || found;
    FChildErrors = found;
    FChildErrorsKnown = true;
    return found;
}

// A known answer implies known answers in all actions below, so an unknown one here means that no
// ancestor has one either. The walk up can therefore stop at the first unknown.
void TJQAction::ForgetChildErrors()
{
    if (!FChildErrorsKnown.exchange(false))
        return;
    for (auto parent = GetParent(); parent && parent->FChildErrorsKnown.exchange(false);)
        parent = parent->GetParent();
}

TRef<TJQAction> TJQAction::GetNextAction(IJQActionContext& context, const TJQAction& action)
{
    // An action that is asked in its own step already has the context, from its start on the run's thread, which alone
    // exchanges an action's context: lending it again and taking it back would only take the message lock twice.
    if (FContext == &context)
        return GetNextAction(action);
    IJQActionContext* const previous = ExchangeContext(&context);
    const TFinally restore([&] { ExchangeContext(previous); });
    return GetNextAction(action);
}

// Passing the action itself asks for the way into its children; passing a child asks what follows
// that child. With children A, B and C, of which B is not runnable, A leads to C, and C to the
// step after the children.
TRef<TJQAction> TJQAction::GetNextAction(const TJQAction& action)
{
    using enum TJQActionStatus;
    const TJQActionStatus status = GetActionStatus();
    // A disabled action, or one in any other status, is left without a look at its children.
    if (!Enabled || (status != bsReady && status != bsRunning && status != bsCompleted))
        return NextActionOfParent();
    if (&action == this)
        return FollowNextAction(TJQNextActionSourceState::nsBeforeChildren, TJQNextAction::naFirstChild);
    const int index = GetChildActionIndexOf(action);
    if (index < 0)
        return nullptr;
    if (auto next = RunnableChildFrom(index + 1))
        return next;
    return FollowNextAction(TJQNextActionSourceState::nsAfterChildren, TJQNextAction::naDelegateToParent);
}

// `next` arrives as the default, which `GetNextActionSource` can replace. Choosing `naFirstChild`
// after the children starts them again, which makes a loop; without a child to run, it falls
// through to the parent.
TRef<TJQAction> TJQAction::FollowNextAction(TJQNextActionSourceState state, TJQNextAction next)
{
    GetNextActionSource(state, next);
    switch (next) {
    case TJQNextAction::naFirstChild:
        if (auto child = GetFirstExcutableChildAction())
            return child;
        [[fallthrough]];
    case TJQNextAction::naDelegateToParent:
        return NextActionOfParent();
    case TJQNextAction::naSelf:
        return RefTo(this);
    case TJQNextAction::naParentNextSibling:
        return NextActionAfterParent();
    case TJQNextAction::naNone:
        break;
    }
    return nullptr;
}

// Null at the root, where there is nothing further to run.
TRef<TJQAction> TJQAction::NextActionOfParent()
{
    const auto parent = GetParent();
    return parent ? parent->GetNextAction(*this) : nullptr;
}

TRef<TJQAction> TJQAction::NextActionAfterParent()
{
    const auto parent = GetParent();
    const auto grandparent = parent ? parent->GetParent() : nullptr;
    if (!grandparent)
        return nullptr;
    // The siblings of the parent are tried first, passing over disabled ones and comments.
    for (auto sibling = parent->GetNextSibling(); sibling; sibling = sibling->GetNextSibling())
        if (sibling->Enabled && !sibling->IsComment())
            return sibling;
    // With no such sibling left, the grandparent is asked as if the parent had just finished, and
    // is lent this action's context if there is one.
    IJQActionContext* const context = GetActionContext();
    return context ? grandparent->GetNextAction(*context, *parent) : grandparent->GetNextAction(*parent);
}

} // namespace Quillax
