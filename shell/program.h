#pragma once

#include "random.h"

#include <QSize>
#include <QSizeF>

#include <functional>
#include <memory>

class Form;
class MDIForm2;
class Frmmecenaat1;
class FrmSplash;
class Frmsint;
class FrmMemory;
class Frminfo;

// Owns the program's windows, one object per window class, each created the first time code
// refers to it. Also the one way to end the program and the source of random numbers.
class Program {
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    MDIForm2 &mdiForm2();
    Frmmecenaat1 &frmmecenaat1();
    FrmSplash &frmSplash();
    Frmsint &frmsint();
    FrmMemory &frmMemory();
    Frminfo &frminfo();
    // Unloads the closing screen if it is loaded; never creates it.
    void unloadFrminfo();

    // Shows the start object, the welcome screen; its parent, the main window, loads first.
    void start();

    // Ends the program at once with every window. The caller returns straight away.
    void end();
    bool hasEnded() const { return ended_; }
    // Tests observe the end instead of leaving the event loop.
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

    // The screen in twips; tests may pretend a screen of another size (in pixels).
    QSizeF screenTwips() const;
    void setScreenSizeForTesting(QSize pixels) { screenOverride_ = pixels; }

    RandomSource &random() { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> source) { random_ = std::move(source); }

    // Called whenever a window becomes the program's active window; runs its Form_Activate
    // unless it already was the active one (coming back from another application is no
    // activation).
    void noteActivated(Form *form);
    Form *activeForm() const { return active_; }

private:
    std::unique_ptr<MDIForm2> mdiForm2_;
    std::unique_ptr<Frmmecenaat1> frmmecenaat1_;
    std::unique_ptr<FrmSplash> frmSplash_;
    std::unique_ptr<Frmsint> frmsint_;
    std::unique_ptr<FrmMemory> frmMemory_;
    std::unique_ptr<Frminfo> frminfo_;
    std::unique_ptr<RandomSource> random_;
    std::function<void()> endHandler_;
    QSize screenOverride_;
    Form *active_ = nullptr;
    bool ended_ = false;
};
