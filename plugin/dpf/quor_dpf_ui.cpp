// The VST3 and CLAP window: DPF's external UI, a thin adapter that starts
// the editor process embedded into the host's window and passes the host's
// parameters and the editor's requests through the editor session.
#include "DistrhoUI.hpp"

#include "editor_process.h"
#include "editor_session.h"
#include "factory_programs.h"
#include "plugin_parameters.h"
#include "shipped_file.h"

#include <exception>
#include <memory>

#ifndef QUOR_EDITOR_INSTALLED_DIR
#error "QUOR_EDITOR_INSTALLED_DIR must be defined by the build"
#endif

START_NAMESPACE_DISTRHO

namespace {

namespace link = quor::link;
namespace dpf = quor::plugin::dpf;

class QuorDpfUi : public UI, public link::EditorRequests {
public:
    QuorDpfUi()
    {
        // A host asking for the size before it opens the window gets a UI
        // without a parent: that one starts nothing.
        if (getParentWindowHandle() == 0)
            return;
        try {
            process_ = std::make_unique<link::EditorProcess>(
                shippedFilePath(link::kEditorProgramName, QUOR_EDITOR_INSTALLED_DIR), getParentWindowHandle(),
                link::editorScalePercent(getScaleFactor()));
            session_ = std::make_unique<link::EditorSession>(process_->channel(), *this);
        } catch (const std::exception &e) {
            d_stderr("Quor: cannot open the window: %s", e.what());
        }
    }

protected:
    void parameterChanged(uint32_t index, float value) override
    {
        if (session_ && index < dpf::kParameterCount)
            session_->hostMoved(static_cast<int>(index), dpf::positionOfValue(index, value));
    }

    // The host loaded a factory program: the plugin took its positions,
    // which the host does not pass on one by one.
    void programLoaded(uint32_t index) override
    {
        const auto programs = dpf::factoryPrograms();
        if (!session_ || index >= programs.size())
            return;
        for (std::size_t i = 0; i < quor::kControlCount; ++i)
            session_->hostMoved(static_cast<int>(i), programs[index].positions[i]);
    }

    void uiIdle() override
    {
        if (session_ && !session_->idle())
            session_.reset(); // the editor has gone; the sound plays on
    }

    void editorMoved(int parameter, int position) override
    {
        const auto index = static_cast<uint32_t>(parameter);
        setParameterValue(index, dpf::valueOfPosition(index, position));
    }

    void editorHeld(int parameter, bool held) override { editParameter(static_cast<uint32_t>(parameter), held); }

    void editorPlays(int note, int velocity) override
    {
        sendNote(0, static_cast<uint8_t>(note), static_cast<uint8_t>(velocity));
    }

    void editorResized(int width, int height) override
    {
        setSize(static_cast<uint>(width), static_cast<uint>(height));
    }

private:
    std::unique_ptr<link::EditorProcess> process_;
    std::unique_ptr<link::EditorSession> session_;

    DISTRHO_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuorDpfUi)
};

} // namespace

UI *createUI() { return new QuorDpfUi(); }

END_NAMESPACE_DISTRHO
