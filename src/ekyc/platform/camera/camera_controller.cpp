/*
 * Holds the camera state that observers follow, and the fixed sizes and names of the resolution
 * presets. Setting a new value stores it, calls the registered listeners one by one, then emits
 * valueChanged. Listeners may change the listener list or destroy the controller during that
 * round, and setValue is built around this.
 */
#include "platform/camera_service.h"

#include <QPointer>

namespace ekyc {

QSize resolutionPresetSize(ResolutionPreset preset)
{
    switch (preset) {
    case ResolutionPreset::low: return {352, 288};
    case ResolutionPreset::medium: return {720, 480};
    case ResolutionPreset::high: return {1280, 720};
    case ResolutionPreset::veryHigh: return {1920, 1080};
    case ResolutionPreset::ultraHigh:
    case ResolutionPreset::max: return {3840, 2160};
    }
    // Reached only by a value outside the enum; it gets the size of `high`, as
    // resolutionPresetName falls back to that name.
    return {1280, 720};
}

QString resolutionPresetName(ResolutionPreset preset)
{
    switch (preset) {
    case ResolutionPreset::low: return QStringLiteral("low");
    case ResolutionPreset::medium: return QStringLiteral("medium");
    case ResolutionPreset::high: return QStringLiteral("high");
    case ResolutionPreset::veryHigh: return QStringLiteral("veryHigh");
    case ResolutionPreset::ultraHigh: return QStringLiteral("ultraHigh");
    case ResolutionPreset::max: return QStringLiteral("max");
    }
    return QStringLiteral("high");
}

double CameraValue::aspectRatio() const
{
    // No size yet, or a height that cannot be divided by, counts as square. 1280 by 720 gives
    // about 1.78.
    if (!previewSize || previewSize->height() <= 0) return 1.0;
    return double(previewSize->width()) / double(previewSize->height());
}

CameraController::CameraController(CameraDescription description, ResolutionPreset preset, bool enableAudio)
    : m_description(std::move(description)), m_preset(preset), m_enableAudio(enableAudio)
{
}

CameraController::~CameraController() = default;

int CameraController::addListener(std::function<void()> listener)
{
    // Ids count up and are not reused, so a stale id cannot remove a later listener.
    const int id = m_nextListenerId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void CameraController::removeListener(int id)
{
    m_listeners.erase(id);
}

void CameraController::setValue(const CameraValue &value)
{
    if (value == m_value) return;
    m_value = value;
    // A listener may remove listeners or drop the last reference to this controller.
    QPointer<CameraController> guard(this);
    // The ids are copied because a listener may alter the map during the loop. One added meanwhile
    // waits for the next change; one removed is skipped by the lookup.
    std::vector<int> ids;
    for (const auto &entry : m_listeners) ids.push_back(entry.first);
    for (int id : ids) {
        if (!guard) return;
        auto it = m_listeners.find(id);
        if (it == m_listeners.end()) continue;
        // Called through a copy: a listener that removes itself would otherwise destroy the
        // function while it runs.
        auto listener = it->second;
        listener();
    }
    if (guard) emit valueChanged();
}

} // namespace ekyc
