#pragma once

#include <string>

class IBrowser;
class IBusyCursor;
class IFileAppender;
class IFileChooser;
class IHttpClient;
class IMessageBox;
class IProfileStore;
class ITransferWait;

// The platform services the program runs on, handed to each window. The
// program installs the real ones; tests install fakes.
struct CServices {
  IMessageBox& messages;  // unowned; bind with COwnedMessageBox
  IProfileStore& store;
  IHttpClient& http;
  ITransferWait& wait;  // requests that the user waits for, and may stop
  IBusyCursor& busy;
  IFileChooser& files;
  IBrowser& browser;
  IFileAppender& appender;
  // The folder of the installed templates (bibtex.sty and the others); the
  // program finds it beside itself, tests choose their own.
  std::string templatesDir;
};
