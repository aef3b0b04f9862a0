#pragma once

#include <QObject>

#include <cstddef>
#include <functional>

class CommandEdge;
class QPlainTextEdit;
class QTextDocument;

// A command the view takes in slices is several undo steps of its document, marked at both
// ends. Undoing (or redoing) one of its steps goes on through the others, the window repainting
// between them, so "Отменить" never holds the window for the whole of a large command; to the
// user it is still one step.
class SlicedUndo : public QObject {
    Q_OBJECT

public:
    // Runs `nextStep` until it says there is none left, repainting between the steps (told how
    // many are done of how many) and taking no input meanwhile.
    using StepRunner = std::function<void(const std::function<bool()>& nextStep, std::size_t total)>;

    SlicedUndo(QPlainTextEdit* view, StepRunner runner);

    // The one kept for this view's document, if any.
    static SlicedUndo* of(const QPlainTextEdit* view);

    // Marks, inside the edit block open on the document, where a sliced command starts, and
    // where it ends after `steps` steps.
    void markStart();
    void markEnd(std::size_t steps);

    // Ends the undo or redo of a sliced command that one of its steps began.
    void finish();

private:
    friend class CommandEdge;
    enum class Going { Nowhere, Back, Forward };
    // A marked end of a command was undone or redone.
    void edgeUndone(bool start, std::size_t steps);
    void edgeRedone(bool start, std::size_t steps);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPlainTextEdit* view_;
    StepRunner runner_;
    Going going_ = Going::Nowhere;
    std::size_t steps_ = 0;
    bool finishing_ = false;
    CommandEdge* openStart_ = nullptr;  // the start of the command being made
};
