#pragma once

class QProgressBar;

// The progress bar is shown only while some long command uses it, so at rest it never looks
// like an empty text field; its place stays, so nothing beside it moves. Commands may nest.
class ProgressBarInUse {
public:
    explicit ProgressBarInUse(QProgressBar* bar);
    ~ProgressBarInUse();
    ProgressBarInUse(const ProgressBarInUse&) = delete;
    ProgressBarInUse& operator=(const ProgressBarInUse&) = delete;

    // Makes a new bar hidden while it keeps its place in the layout.
    static void restAtStart(QProgressBar* bar);

private:
    QProgressBar* bar_;
};
