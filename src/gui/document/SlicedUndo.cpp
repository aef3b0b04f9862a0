#include "document/SlicedUndo.h"

#include <QAbstractUndoItem>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

// One end of a sliced command in the document's undo stack: it tells when it is undone or
// redone, and does nothing to the text.
class CommandEdge : public QAbstractUndoItem {
public:
    CommandEdge(SlicedUndo* owner, bool start, std::size_t steps) : owner_(owner), start_(start), steps_(steps) {}
    ~CommandEdge() override
    {
        if (owner_ && owner_->openStart_ == this)
            owner_->openStart_ = nullptr;
    }
    // The start learns the command's steps once its end is marked.
    void setSteps(std::size_t steps) { steps_ = steps; }
    void undo() override
    {
        if (owner_)
            owner_->edgeUndone(start_, steps_);
    }
    void redo() override
    {
        if (owner_)
            owner_->edgeRedone(start_, steps_);
    }

private:
    QPointer<SlicedUndo> owner_;
    bool start_;
    std::size_t steps_;
};

SlicedUndo::SlicedUndo(QPlainTextEdit* view, StepRunner runner)
    : QObject(view->document()), view_(view), runner_(std::move(runner))
{
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
}

SlicedUndo* SlicedUndo::of(const QPlainTextEdit* view)
{
    return view->document()->findChild<SlicedUndo*>(QString(), Qt::FindDirectChildrenOnly);
}

void SlicedUndo::markStart()
{
    // Owned by the document's undo stack from here on (which drops it at once when the
    // document keeps no undo).
    openStart_ = nullptr;
    auto* start = new CommandEdge(this, true, 0);
    view_->document()->appendUndoItem(start);
    if (view_->document()->isUndoRedoEnabled())
        openStart_ = start;
}

void SlicedUndo::markEnd(std::size_t steps)
{
    if (openStart_)
        openStart_->setSteps(steps);
    openStart_ = nullptr;
    view_->document()->appendUndoItem(new CommandEdge(this, false, steps));
}

void SlicedUndo::edgeUndone(bool start, std::size_t steps)
{
    // The end is undone first, then the steps before it, the start last.
    if (start) {
        going_ = Going::Nowhere;
        return;
    }
    going_ = Going::Back;
    steps_ = steps;
    // Undone by the view's own keys, the rest follows as soon as the window is free.
    QMetaObject::invokeMethod(this, &SlicedUndo::finish, Qt::QueuedConnection);
}

void SlicedUndo::edgeRedone(bool start, std::size_t steps)
{
    if (!start) {
        going_ = Going::Nowhere;
        return;
    }
    going_ = Going::Forward;
    steps_ = steps;
    QMetaObject::invokeMethod(this, &SlicedUndo::finish, Qt::QueuedConnection);
}

void SlicedUndo::finish()
{
    if (going_ == Going::Nowhere || finishing_)
        return;
    finishing_ = true;
    runner_(
        [this] {
            if (going_ == Going::Back && view_->document()->isUndoAvailable())
                view_->undo();
            else if (going_ == Going::Forward && view_->document()->isRedoAvailable())
                view_->redo();
            else
                going_ = Going::Nowhere;
            return going_ != Going::Nowhere;
        },
        steps_);
    going_ = Going::Nowhere;
    finishing_ = false;
}

bool SlicedUndo::eventFilter(QObject* watched, QEvent* event)
{
    // Between the step the keys undid and the rest, the view takes no input: a key typed there
    // would land in the middle of the command.
    if (going_ != Going::Nowhere && !finishing_) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::InputMethod:
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
