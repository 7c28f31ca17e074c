/*
 * Creates the program's windows on first use, starts and ends the run, and reports the screen size
 * and window activations. Each accessor builds its window once and then returns that same object,
 * so calling one just to see whether a window exists would create it. Ending sets a flag that
 * later end requests and activations check.
 */
#include "program.h"

#include "frminfo.h"
#include "frmmecenaat1.h"
#include "frmmemory.h"
#include "frmsint.h"
#include "frmsplash.h"
#include "mdiform2.h"
#include "units.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

Program::Program()
    : random_(std::make_unique<ClockRandom>())
{}

Program::~Program()
{
    // Child screens live inside the main window: they go before it.
    frmMemory_.reset();
    frmsint_.reset();
    frminfo_.reset();
    frmSplash_.reset();
    frmmecenaat1_.reset();
    mdiForm2_.reset();
}

MDIForm2 &Program::mdiForm2()
{
    if (!mdiForm2_)
        mdiForm2_ = std::make_unique<MDIForm2>(*this);
    return *mdiForm2_;
}

Frmmecenaat1 &Program::frmmecenaat1()
{
    if (!frmmecenaat1_)
        frmmecenaat1_ = std::make_unique<Frmmecenaat1>(*this);
    return *frmmecenaat1_;
}

FrmSplash &Program::frmSplash()
{
    if (!frmSplash_)
        frmSplash_ = std::make_unique<FrmSplash>(*this);
    return *frmSplash_;
}

Frmsint &Program::frmsint()
{
    if (!frmsint_)
        frmsint_ = std::make_unique<Frmsint>(*this);
    return *frmsint_;
}

FrmMemory &Program::frmMemory()
{
    if (!frmMemory_)
        frmMemory_ = std::make_unique<FrmMemory>(*this);
    return *frmMemory_;
}

Frminfo &Program::frminfo()
{
    if (!frminfo_)
        frminfo_ = std::make_unique<Frminfo>(*this);
    return *frminfo_;
}

void Program::unloadFrminfo()
{
    // Tests the pointer itself, since frminfo() would build the screen only to unload it.
    if (frminfo_)
        frminfo_->unload();
}

void Program::start()
{
    // Showing a child screen loads its parent first; the parent's load handler shows the
    // welcome screen itself, so the start request then finds it shown.
    mdiForm2().show();
    frmmecenaat1().show();
}

void Program::end()
{
    if (ended_)
        return;
    // Set before the handler or the hiding runs, so an end request or activation that these cause
    // returns at once.
    ended_ = true;
    if (endHandler_) {
        endHandler_();
        return;
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

QSizeF Program::screenTwips() const
{
    QSize px = screenOverride_;
    // Without an override the main window's screen counts, then the primary one, then 1024 x 768.
    if (px.isEmpty()) {
        QScreen *screen = mdiForm2_ && mdiForm2_->outer() ? mdiForm2_->outer()->screen() : nullptr;
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        px = screen ? screen->size() : QSize(1024, 768);
    }
    return QSizeF(px) * units::TwipsPerPixel;
}

void Program::noteActivated(Form *form)
{
    if (form == active_ || ended_)
        return;
    // Stored before the handler runs, so a nested report of the same form stops above. A null form
    // clears the record, and the next form reported is then activated even if it was the last one.
    active_ = form;
    if (form)
        form->activated();
}
