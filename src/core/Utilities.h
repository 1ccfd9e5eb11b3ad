#pragma once
// Utilities: the application's class of class methods. Start-up services (paths, the
// device identifier, the update check, the network activity indicator), device and screen
// facts, local files (remembered passwords, the log-in log, cached queries), dates, alerts,
// small image operations, value checks and a JSON writer, signed query strings, the fixed
// queries of the local database and the unpacking of its archive.
//
// The implementation is split by subject into Utilities*.cpp.
#include "platform/foundation/Geometry.h"
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSDate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImage;
class UIView;

class Utilities {
public:
    Utilities() = delete;

    // ---- Start-up ----
    // The Documents directory with `name` appended as a path component.
    static std::string documentsPath(const std::string& name);
    // Removes the item at `path` when there is one; errors are ignored.
    static void deletePath(const std::string& path);
    // A new random UUID text (36 characters, upper-case), fresh on every call.
    static std::string getDeviceUUID();
    // The update check: when the bundle's version differs from "BundleVersion", removes
    // "pwd.plist", "LaunchTimes" and "t_req_cache", stores the version and resets the
    // configuration. The user defaults are changed, not written: the launch that runs the
    // check writes them once at its end (each write waits for the disk).
    static void resetLocalCacheWhenUpdated();
    static void showNetworkActivityIndicator();
    static void hideNetworkActivityIndicator();
    // YES for an array with at least one element.
    static bool isValidArray(const Json& value);

    // ---- Device and screen ----
    static bool isDeviceiPhone();
    static bool isDeviceRetina();
    static bool isDeviceiPhone5();
    static std::string getLaunchImageName();
    static std::string bundlePath(const std::string& name);
    // None for a missing or empty name.
    static std::shared_ptr<UIImage> loadImageByName(const std::optional<std::string>& name);
    static void CreateDir(const std::string& path);
    static std::string platform();
    static std::string platformString();
    // "%.f*%.f" of the main screen's mode in pixels.
    static std::string screenSize();

    // ---- Local files ----
    // Remembered passwords: the flags live in "password.plist" in Documents, each password
    // in a keychain item of its own, never in the file.
    static void savePwdWithPhone(
        const std::optional<std::string>& phone, const std::string& pwd, bool pwdRmbFlg, bool autoFlag);
    // The whole entry {"pwd", "pwdRmbFlag", "autoFlag"}; none when there is none.
    static std::optional<Json> readPwdWithPhone(const std::optional<std::string>& phone);
    // Appends to "loginLogin.txt" in the temporary directory, emptied past 50 KiB.
    static void writeToFileLoginLog(const std::optional<std::string>& text);
    // Removes the Documents files whose names end with "consumeQuery.plist".
    static void deleteBillCache();

    // ---- Dates (device locale, calendar and time zone) ----
    static std::string getCurrentYearMonth(const NSDate& date);
    static std::int32_t getCurrentYear(const NSDate& date);
    static std::string getCurrentDate(const NSDate& date);
    static std::string getTime4Date(const NSDate& date);
    static std::string getTimeInterValDate(const NSDate& date);
    static std::string dateToNSString(const NSDate& date);
    static std::optional<NSDate> stringToNSDate(const std::string& text);
    static std::string getStrForDate(const NSDate& date, const std::string& format);
    static std::optional<NSDate> getDateForString(const std::string& text, const std::string& format);
    static NSDate getNewDateFromDate(const NSDate& date, std::int32_t months);
    // "今天 HH:mm", "昨天 HH:mm", "前天 HH:mm" within two days, else "yyyy-MM-dd HH:mm".
    static std::string getExactDescription4Date(const NSDate& date);
    static std::int32_t getDaysOfMonth(std::int32_t year, std::int32_t month);
    static void lastUpdate(const Json& object, double duration) {}

    // ---- Messages and views ----
    // An alert "提示" with the text and one button, "确定" unless another is named; nothing
    // for no or empty text. Every "提示" alert of the application goes through here.
    static void MsgBox(const std::optional<std::string>& text, const std::string& button = "确定");
    static void showErrorMessage(std::int32_t code);
    // The message of a service error code ("操作失败" for an unknown one).
    static std::string errorMessage(std::int32_t code);
    static void hiddenLabel(const std::shared_ptr<UIView>& view);
    static std::string ywShareType(std::int32_t businessType);
    static std::string ywShareTypeName(std::int32_t businessType);

    // ---- Images ----
    static std::shared_ptr<UIImage> getNewImage(const std::shared_ptr<UIImage>& image, CGRect rect);
    static std::shared_ptr<UIImage> CombinedPicture(
        const std::shared_ptr<UIImage>& a, const std::shared_ptr<UIImage>& b);
    static std::shared_ptr<UIImage> setImg(const std::shared_ptr<UIImage>& image, CGSize size);
    static std::shared_ptr<UIImage> imageBlackToTransparent(const std::shared_ptr<UIImage>& image);
    static double pxTurnPt(double pixels) { return pixels * 72 / 96; }

    // ---- Values and texts ----
    static bool isValidDictionary(const Json& value);
    static bool isValidString(const Json& value);
    static bool returnURL(const std::string& text);
    static std::string reverseString(const std::string& text);
    // Digits (0-9) turned into letters of table `random` (0-9), then the table number;
    // none when the table or a digit is out of range.
    static std::optional<std::string> setArrayData(const std::vector<int>& digits, std::int32_t random);
    static std::optional<std::string> jsonStringWithObject(const Json& object);
    static std::string jsonStringWithString(const std::string& text);
    static std::string jsonStringWithArray(const Json& array);
    static std::string jsonStringWithDictionary(const Json& dictionary);

    // ---- Signing and network ----
    static std::string md5(const std::string& text);
    static std::string md5Lowercase(const std::string& text);
    static bool checkNetWork();
    // "WiFi", "2G/3G", "" (not reachable).
    static std::string returnNetWork();
    static std::string safeRequest2(const std::string& t);
    static NSData safeRequest(const NSData& body);
    static std::optional<std::string> getParamValueFromUrl(const std::string& url, const std::string& paramName);

    // ---- Local database "vexal.db" (rows of column name -> text) ----
    static Json returnSelectedFunButton();
    static Json returnUNSelectedFunButton();
    static Json returnBusinessType();
    static Json returnBusinessContent(const std::string& businessType);
    static Json returnBusinessSimpleContent(const std::string& parentId);
    static Json returnSqlVersion();
    static Json returnNavigation();
    static Json returnLinkedBis(const std::string& businessId);
    static Json returnBis(const std::string& businessId);
    static Json return4GBis(const std::string& serviceId);

    // ---- Archive "vexal.zip" ----
    // Extracts every entry of the archive at `sourcepath` into `target`, overwriting; each
    // file appears whole or not at all. Entries whose names would land outside `target` or
    // are too long are skipped with a message. False when the archive is missing, truncated
    // or damaged (a checksum, a short entry), or unpacks beyond the size or expansion
    // limits; the entries extracted before stay.
    static bool decompressionFileTo(const std::string& target, const std::string& sourcepath);
    // From the bundle (YES) or the temporary directory (NO) into Documents.
    static bool decompressionDBAndImage(bool fromBundle);
};
