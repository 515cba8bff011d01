/* The plain C surface through which a native host app starts the eKYC module and talks to it
 * over the named host channels ("config", "init_channel", "close", "success", "event").
 *
 * Threading: every function must be called on the thread that started the module (the UI
 * thread); callbacks run on that thread too. Strings passed in are copied; strings passed to a
 * callback are valid only during the callback. */
#ifndef EKYC_HOST_H
#define EKYC_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define EKYC_API __declspec(dllexport)
#else
#define EKYC_API __attribute__((visibility("default")))
#endif

typedef struct ekyc_module ekyc_module;
/* A call from the module to the host, waiting for the host's answer. */
typedef struct ekyc_call ekyc_call;

typedef enum ekyc_status {
    EKYC_OK = 0,
    EKYC_ERROR = 1,            /* the call failed; the message says why */
    EKYC_INVALID_ARGUMENT = 2, /* a NULL module, channel or method */
    EKYC_ALREADY_STARTED = 3
} ekyc_status;

typedef enum ekyc_argument_kind {
    EKYC_ARGUMENT_NONE = 0,
    EKYC_ARGUMENT_TEXT = 1,    /* the argument is the text itself */
    EKYC_ARGUMENT_MAP = 2      /* a map of texts, given as a JSON object text */
} ekyc_argument_kind;

typedef struct ekyc_options {
    const char *settings_path; /* a JSON file overriding the build settings, or NULL */
    const char *platform;      /* "ios", "android" or NULL for the machine's own */
    int visible;               /* non-zero: show the module's window */
    double text_scale;         /* the system's text-size factor (1.3: texts 30 % larger); 0 means 1 */
} ekyc_options;

/* The host's handler of the module's calls. Answer each call exactly once, now or later, with
 * ekyc_call_reply or ekyc_call_fail. The handle is valid until it is answered or the module is
 * destroyed; an answer after that (a second answer, or one to a call of a destroyed module) is
 * refused with EKYC_ERROR, ekyc_last_error() says why, and nothing else happens. */
typedef void (*ekyc_host_handler)(void *user_data, ekyc_call *call, const char *channel, const char *method,
                                  ekyc_argument_kind kind, const char *argument);

/* Called when the module has closed its view (the customer left it, or the host answered "true"
 * to "close" on iOS): the module's window is hidden, the host's own windows stay as they are. A
 * later "set_config" opens the module again. */
typedef void (*ekyc_view_closed_handler)(void *user_data);

/* What ekyc_run returns when it ends because the module closed its view. */
#define EKYC_RUN_VIEW_CLOSED (-2)

/* The answer to ekyc_invoke: status EKYC_OK with the module's reply text (NULL for no value), or
 * an error code and message. */
typedef void (*ekyc_result_callback)(void *user_data, ekyc_status status, const char *value,
                                     const char *error_code, const char *error_message);

/* Prepares the process for the module's web view (the contract). A host that makes its own Qt
 * application (QGuiApplication) calls it once, before that object; ekyc_module_start does it
 * itself when it makes the application. It shares the graphics contexts the web engine needs and,
 * when the process runs as root (where the engine's own process sandbox cannot start), switches
 * that sandbox off unless QTWEBENGINE_DISABLE_SANDBOX is already set. Calling it after the
 * application exists changes nothing and returns EKYC_ERROR. */
EKYC_API ekyc_status ekyc_prepare_web_view(void);

/* Starts the module (creating the Qt application when the process has none) and opens its blank
 * splash screen, which waits for "set_config" on "config". argc/argv must outlive the module.
 * On "success" the module sends the method "success" with the map {"data": the final reply's
 * JSON text} once the account is open. */
EKYC_API ekyc_status ekyc_module_start(int *argc, char **argv, const ekyc_options *options, ekyc_module **out);
EKYC_API void ekyc_module_destroy(ekyc_module *module);

EKYC_API void ekyc_set_host_handler(ekyc_module *module, ekyc_host_handler handler, void *user_data);
/* Answers a call: EKYC_OK, or EKYC_ERROR when the call cannot be answered any more (see above),
 * EKYC_INVALID_ARGUMENT for a NULL call. */
EKYC_API ekyc_status ekyc_call_reply(ekyc_call *call, const char *value);
EKYC_API ekyc_status ekyc_call_fail(ekyc_call *call, const char *code, const char *message);
/* Why the last answer on this thread was refused (empty when none was); valid until the next answer. */
EKYC_API const char *ekyc_last_error(void);

/* The host's handler of the module closing its view (NULL for none). */
EKYC_API void ekyc_set_view_closed_handler(ekyc_module *module, ekyc_view_closed_handler handler, void *user_data);

/* Calls the module on a channel, for example ("config", "set_config", the configuration JSON).
 * The callback runs when the module has answered (possibly before this function returns). */
EKYC_API ekyc_status ekyc_invoke(ekyc_module *module, const char *channel, const char *method, const char *argument,
                                 ekyc_result_callback callback, void *user_data);

/* Runs the event loop until ekyc_quit (returning its exit code) or until the module closes its
 * view (returning EKYC_RUN_VIEW_CLOSED, after the view-closed handler has run). */
EKYC_API int ekyc_run(ekyc_module *module);
/* Runs the event loop for max_ms milliseconds, for a host that keeps its own loop. */
EKYC_API void ekyc_process_events(ekyc_module *module, int max_ms);
EKYC_API void ekyc_quit(ekyc_module *module, int exit_code);

#ifdef __cplusplus
}
#endif

#endif
