#pragma once
// Scene files the controller tests feed in (kept apart: raw JSON text confuses moc).

inline const char *badUnknownShot = R"({"cameras": [{"name": "0", "shot": "nothing"}]})";
inline const char *badMissingPicture = R"({"shots": {"a": {"picture": "no_such.png"}}})";
inline const char *badLayout = R"({"shots": {"a": {"picture": "color:#fff"}}, "cameras": [{"name": "0", "shot": "a", "frameLayout": "rgb565"}]})";
inline const char *badSequence = R"({"shots": {"a": {"sequence": [{"picture": "color:#fff"}]}}})";
inline const char *badSensor = R"({"shots": {"a": {"picture": "color:#fff"}}, "cameras": [{"name": "0", "shot": "a", "sensorOrientation": 45}]})";
inline const char *sceneWithFaults = R"({"shots": {"a": {"picture": "color:#fff"}},
    "cameras": [{"name": "0", "shot": "a"}], "faults": {"takePictureError": true, "listingError": true}})";

// A base scene and a variant of it, and a scene that is its own base.
inline const char *baseScene = R"({
    "cameras": [{"name": "0", "shot": "grey"}],
    "shots": {"grey": {"picture": "color:#808080"}, "white": {"picture": "color:#ffffff"}},
    "screens": {"/a": "grey", "/b": "white"},
    "faults": {"takePictureError": true},
    "stillDelayMs": 7})";
inline const char *variantScene = R"({"base": "base.json",
    "shots": {"black": {"picture": "color:#000000"}},
    "screens": {"/b": "black"},
    "faults": {"recordingError": true}})";
inline const char *loopingScene = R"({"base": "loop.json"})";
