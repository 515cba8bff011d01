/*
 * Converts the processing choice to and from its settings text. Parsing compares with the names
 * that the forward conversion gives, so the two directions agree, and the settings reader adds the
 * fallback to the default.
 */
#include "face_detector_processing.h"

#include "utils/sdk_console.h"

namespace ekyc_sdk {

QString faceDetectorProcessingName(FaceDetectorProcessing processing)
{
    switch (processing) {
    case FaceDetectorProcessing::bilinearWithWeightedNms: return QStringLiteral("bilinearWithWeightedNms");
    // Leaves for the final return, which thereby also answers for a value outside the enumerators.
    case FaceDetectorProcessing::nearestWithHardNms: break;
    }
    return QStringLiteral("nearestWithHardNms");
}

std::optional<FaceDetectorProcessing> faceDetectorProcessingFromName(const QString &name)
{
    // A new enumerator has to join this list, or its name is not recognised.
    for (FaceDetectorProcessing processing :
         {FaceDetectorProcessing::nearestWithHardNms, FaceDetectorProcessing::bilinearWithWeightedNms}) {
        if (name == faceDetectorProcessingName(processing))
            return processing;
    }
    return std::nullopt;
}

FaceDetectorProcessing faceDetectorProcessingFromSetting(const QString &value)
{
    // Handled before parsing so that an absent setting prints no line.
    if (value.isEmpty())
        return FaceDetectorProcessing::nearestWithHardNms;
    if (const auto processing = faceDetectorProcessingFromName(value))
        return *processing;
    console(QStringLiteral("Unknown face detection processing \"") + value + QStringLiteral("\", using ")
            + faceDetectorProcessingName(FaceDetectorProcessing::nearestWithHardNms));
    return FaceDetectorProcessing::nearestWithHardNms;
}

} // namespace ekyc_sdk
