#pragma once
// What the File-menu commands, the store and the runner tell the windows. The
// commands never hold a window: the main window and the viewer connect to
// these signals. Every connection is direct, so a window has followed a
// signal before the command goes on.
#include "core/logic/Dialogs.h"

#include <QObject>
#include <QString>

class ProjectEvents : public QObject
{
    Q_OBJECT
public:
    static ProjectEvents &instance();

signals:
    void saveEnabledChanged(bool on);
    void saveAsEnabledChanged(bool on);
    // A save made the project runnable: the Run menu is offered and the View
    // menu follows the files.
    void runOffered();
    // The working files were emptied or replaced.
    void sectionsChanged();
    void titleChanged(const QString &title);
    // An external program started by a command; its end, with whether any
    // other is still running.
    void externalProgramStarted();
    void externalProgramEnded(bool othersRunning);
    // The answer to a question the main window's commands asked.
    void mainAnswer(Dialogs::Answer answer);
    // A run has written the outputs of `source` and asked for the viewer.
    void runOutputReady(const QString &source);
    // The outputs beside `inputFile` were written by a run, or removed by a save.
    void outputsChanged(const QString &inputFile);
    // A run of `inputFile` ended without writing its printed page: what stands
    // under that name is an earlier run's.
    void printedPageNotWritten(const QString &inputFile);
    // A File command may have opened, saved, cleared or renamed the project:
    // sent when it ends, and by a command that clears or renames the project
    // before waiting for a program. Windows that name its file or offer its
    // outputs follow it.
    void projectFileChanged();

private:
    ProjectEvents() = default;
};
