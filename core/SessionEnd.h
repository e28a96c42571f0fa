#pragma once
// The editor's part in a desktop session manager's logout: its questions are
// asked while the logout can still be cancelled, never after it.

namespace SessionEnd {

// What the editor needs of the session manager.
class Manager
{
public:
    virtual ~Manager() = default;
    // True when the user may be asked now; the session manager may first
    // let another program ask its own questions.
    virtual bool allowsInteraction() = 0;
    // Stops the logout.
    virtual void cancel() = 0;
};

// Before a logout. With interaction allowed the user is asked what Exit asks
// (a program still running, entries not accepted, the save), and staying or a
// save asked for that did not happen cancels the logout. Without it nothing is
// asked: what was accepted stays in the working files, and the remembered
// name, for ReOpen Last Session. Unless the logout was cancelled, the windows
// then close without a question when the session ends, as long as the user
// does nothing more in the editor.
void CommitData(Manager &manager);

// Whether a logout was settled (see CommitData).
bool Settled();

// Takes part through the application's commitDataRequest.
void Connect();

} // namespace SessionEnd
