#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

#include "platform/screen_camera.h"

namespace ekyc {

// The camera of a face screen: opened for video, its frames handed on (to the face pipeline).
// Lives on the UI thread with its screen. Destroying it stops the frames at once and lets the
// release of the camera finish on its own.
class FaceCameraSession : public ScreenCamera {
    Q_OBJECT
public:
    FaceCameraSession(ControllerFactory factory, FrameHandler onFrame, QObject *parent = nullptr);

    // Opens `camera` in place of the current one: ignored while another opening is under way;
    // the current controller is released first; the camera is prepared for video (waited for
    // unless `waitForVideoPreparation` is false), initialised (a failure goes to the console and
    // leaves the preview off) and, once initialised, streams its frames.
    QCoro::Task<> open(CameraDescription camera, bool waitForVideoPreparation = true);
    // Hides the preview and releases the controller; completes when the camera is free.
    QCoro::Task<> release();
    // Hides the preview at once (before a switch of cameras).
    void hidePreview();
    // Follows the app going to the background and returning: pausing releases the camera, and
    // becoming active again after that runs `reopen` (the screen opens the camera it uses).
    void followApplicationState(std::function<void()> reopen);

signals:
    // A camera was opened for this session: the pipeline should know it.
    void cameraOpened(const ekyc_sdk::CameraDescription &camera);

protected:
    bool holdsCamera() const override { return sharedController() != nullptr; }
    void pause() override { release(); }   // not waited for
    void resume() override
    {
        if (m_reopen) m_reopen();
    }

private:
    void setCameraInitialized(bool initialized);

    FrameHandler m_onFrame;
    std::function<void()> m_reopen;
};

} // namespace ekyc
