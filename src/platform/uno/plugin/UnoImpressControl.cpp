// LibreOffice Impress over C++ UNO, built as the plugin libstagelume-impress.so and loaded at run
// time by ImpressRemote. It connects to a running soffice through a named pipe and never starts
// one. Every call runs on ImpressRemote's worker thread.
#include "platform/uno/ImpressControl.h"

#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XExtendedToolkit.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/configuration/ReadOnlyAccess.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XHierarchicalNameAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/presentation/XPresentation2.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>
#include <com/sun/star/presentation/XSlideShowController.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/ustring.hxx>

#include <cstdlib>
#include <functional>

namespace {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;

constexpr const char* kFundamentalRc = "vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc";

std::string text(const rtl::OUString& value) {
    return rtl::OUStringToOString(value, RTL_TEXTENCODING_UTF8).getStr();
}

class UnoImpressControl : public ImpressControl {
  public:
    explicit UnoImpressControl(std::string pipeName) : pipeName_(std::move(pipeName)) {}

    std::string lastError() const override { return lastError_; }

    std::optional<bool> hasPresentationWindow() override {
        std::optional<bool> found;
        guarded([&] {
            const Reference<css::frame::XModel> model = presentationModel();
            found = model.is() && model->getCurrentController().is();
        });
        return found;
    }

    // The toolkit's active top window is the one with the input focus, if it is LibreOffice's: the
    // editor's or the show's.
    std::optional<bool> hasFocus() override {
        std::optional<bool> focused;
        guarded([&] {
            const Reference<css::awt::XExtendedToolkit> toolkit(css::awt::Toolkit::create(context_),
                                                                css::uno::UNO_QUERY_THROW);
            // Marked deprecated in the type library, yet the one call that names the window with the
            // focus; what replaces it (focus listeners on every window) would need a listener living
            // in LibreOffice for the whole run.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
            focused = toolkit->getActiveTopWindow().is();
#pragma GCC diagnostic pop
        });
        return focused;
    }

    std::optional<std::string> version() override {
        std::optional<std::string> version;
        guarded([&] {
            const Reference<css::container::XHierarchicalNameAccess> setup =
                css::configuration::ReadOnlyAccess::create(context_, "*");
            rtl::OUString value;
            setup->getByHierarchicalName("/org.openoffice.Setup/Product/ooSetupVersionAboutBox") >>= value;
            version = text(value);
        });
        return version;
    }

    std::optional<ShowState> showState() override {
        std::optional<ShowState> state;
        guarded([&] {
            ShowState show;
            const Reference<css::presentation::XSlideShowController> controller = runningController();
            if (controller.is()) {
                show.running = true;
                show.paused = controller->isPaused();
            }
            state = show;
        });
        return state;
    }

    bool activate() override {
        return guarded([&] {
            const Reference<css::presentation::XSlideShowController> controller = runningController();
            if (controller.is()) {
                controller->activate();
                return;
            }
            const Reference<css::frame::XModel> model = presentationModel();
            if (!model.is() || !model->getCurrentController().is())
                return fail("no Impress document is open");
            const Reference<css::awt::XWindow> window =
                model->getCurrentController()->getFrame()->getContainerWindow();
            const Reference<css::awt::XTopWindow> top{window, UNO_QUERY};
            if (top.is())
                top->toFront();
            window->setFocus();
        });
    }

    bool startShow() override {
        return guarded([&] {
            const Reference<css::presentation::XPresentation2> show = presentation();
            if (!show.is())
                return fail("no Impress document is open");
            if (!show->isRunning())
                show->start();
        });
    }

    bool endShow() override {
        return guarded([&] {
            const Reference<css::presentation::XPresentation2> show = presentation();
            if (show.is() && show->isRunning())
                show->end();
        });
    }

    bool blankScreen(int colour) override {
        return withController([colour](auto& controller) { controller->blankScreen(colour); });
    }

    bool resume() override {
        return withController([](auto& controller) { controller->resume(); });
    }

    bool setUsePen(bool pen) override {
        return withController([pen](auto& controller) { controller->setUsePen(pen); });
    }

    bool terminateWhenIdle() override {
        bool ended = false;
        guarded([&] {
            const Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(context_);
            if (desktop->getFrames()->getCount() > 0 ||
                desktop->getComponents()->createEnumeration()->hasMoreElements())
                return fail("LibreOffice has a window or a document open");
            try {
                ended = desktop->terminate();
            } catch (const css::lang::DisposedException&) {
                ended = true; // it went before its answer did
            }
            if (!ended)
                fail("LibreOffice did not agree to end");
        });
        // Whatever happened, the next call connects anew.
        context_.clear();
        return ended;
    }

  private:
    // Runs the work with a live connection; any UNO failure becomes lastError and false. A
    // connection that broke (LibreOffice quit) is dropped, so the next call connects anew.
    bool guarded(const std::function<void()>& work) {
        lastError_.clear();
        failed_ = false;
        try {
            if (!connect())
                return false;
            work();
            return !failed_;
        } catch (const css::lang::DisposedException& e) {
            context_.clear();
            lastError_ = "no connection to LibreOffice (it went away: " + text(e.Message) + ")";
        } catch (const css::uno::Exception& e) {
            lastError_ = text(e.Message).empty() ? "LibreOffice refused the call" : text(e.Message);
        } catch (...) {
            lastError_ = "LibreOffice refused the call";
        }
        return false;
    }

    void fail(const std::string& reason) {
        failed_ = true;
        lastError_ = reason;
    }

    bool connect() {
        if (context_.is())
            return true;
        if (!local_.is()) {
            // Without this the type library is not found and the first remote call crashes.
            setenv("URE_BOOTSTRAP", kFundamentalRc, 0);
            local_ = cppu::defaultBootstrap_InitialComponentContext();
        }
        const Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local_);
        const rtl::OUString url = "uno:pipe,name=" + rtl::OUString::createFromAscii(pipeName_.c_str()) +
                                  ";urp;StarOffice.ComponentContext";
        try {
            context_.set(resolver->resolve(url), UNO_QUERY);
        } catch (const css::connection::NoConnectException&) {
            lastError_ = "no connection to LibreOffice on pipe " + pipeName_;
            return false;
        }
        if (!context_.is()) {
            lastError_ = "no connection to LibreOffice on pipe " + pipeName_;
            return false;
        }
        return true;
    }

    // The current component when it is a presentation, else the first open presentation.
    Reference<css::frame::XModel> presentationModel() {
        const Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(context_);
        Reference<css::presentation::XPresentationSupplier> current{desktop->getCurrentComponent(),
                                                                    UNO_QUERY};
        if (current.is())
            return Reference<css::frame::XModel>(current, UNO_QUERY);
        const Reference<css::container::XEnumeration> components =
            desktop->getComponents()->createEnumeration();
        while (components->hasMoreElements()) {
            Reference<css::presentation::XPresentationSupplier> supplier{components->nextElement(),
                                                                         UNO_QUERY};
            if (supplier.is())
                return Reference<css::frame::XModel>(supplier, UNO_QUERY);
        }
        return {};
    }

    Reference<css::presentation::XPresentation2> presentation() {
        const Reference<css::presentation::XPresentationSupplier> supplier{presentationModel(), UNO_QUERY};
        if (!supplier.is())
            return {};
        return Reference<css::presentation::XPresentation2>(supplier->getPresentation(), UNO_QUERY);
    }

    // Fetched afresh every time, and only while a show runs: a controller kept from an ended show
    // brings soffice down.
    Reference<css::presentation::XSlideShowController> runningController() {
        const Reference<css::presentation::XPresentation2> show = presentation();
        if (!show.is() || !show->isRunning())
            return {};
        const Reference<css::presentation::XSlideShowController> controller = show->getController();
        return controller.is() && controller->isRunning() ? controller : nullptr;
    }

    template <typename Work> bool withController(Work work) {
        return guarded([&] {
            Reference<css::presentation::XSlideShowController> controller = runningController();
            if (!controller.is())
                return fail("no slide show is running");
            work(controller);
        });
    }

    std::string pipeName_;
    std::string lastError_;
    bool failed_ = false;
    Reference<css::uno::XComponentContext> local_;
    Reference<css::uno::XComponentContext> context_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) ImpressControl*
stagelume_create_impress_control(const char* pipeName) {
    return pipeName ? new UnoImpressControl(pipeName) : nullptr;
}
