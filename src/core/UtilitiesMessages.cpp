// Utilities: the one-button alert, the service error messages, the hiding label
// animation and the carrier service catalogue.
#include "src/core/Utilities.h"

#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIView.h"

#include <map>

namespace {

// Built once, on first use; errorMessage maps any code missing from this table to its general
// failure text.
const std::map<std::int32_t, std::string>& errorMessages()
{
    static const std::map<std::int32_t, std::string> messages = {
        {-10004, "验证码已失效"},
        {-10003, "验证码输入错误超过3次"},
        {-10002, "验证码错误"},
        {10202, "铃音设置时发现存在时间段重叠的分时段设置"},
        {10565, "用户赠送铃音的个数已经超出系统允许每天赠送的个数"},
        {11000, "非彩铃用户"},
        {11001, "铃音编码不存在"},
        {11003, "非正常状态彩铃用户"},
        {11005, "非正常状态彩铃用户，状态为 预配未开通"},
        {70002, "网站sid为空"},
        {70003, "网站sidpwd为空"},
        {70004, "tonecode为空"},
        {70005, "短信randomsessionkey为空"},
        {70006, "短信sid为空"},
        {70007, "短信sidpwd为空"},
        {70008, "SP的用户名和密码错误"},
        {70009, "用户未登陆"},
        {70010, "非正常状态彩铃用户"},
        {70055, "receiver为空"},
        {70089, "用户不存在"},
        {90001, "数据库操作异常"},
        {100002, "系统忙。"},
        {100005, "数据库操作异常。"},
        {100006, "数据库执行失败。"},
        {200001, "必选参数输入为空。"},
        {200002, "参数格式错误。"},
        {300002, "获取信息失败。"},
        {301001, "用户不存在"},
        {301011, "用户已经欠费"},
        {301014, "用户业务状态不允许设置"},
        {301015, "赠送方业务状态不允许其赠送。"},
        {301023, "已超过消费限额。"},
        {302001, "该铃音已经存在"},
        {302003, "该铃音不存在。"},
        {302010, "计费失败"},
        {302011, "重复订购铃音/铃音盒"},
        {302108, "复制方已下载了大礼包中的所有铃音。"},
        {303057, "缺少相关的系统配置信息。"},
        {308001, "被赠送用户还未开通彩铃。"},
        {308002, "被赠送用户个人铃音库已满。"},
        {308005, "赠送方本月赠送彩铃月功能月份总数已经超过系统限制。"},
        {308027, "该彩铃已存在"},
    };
    return messages;
}

// Both fields point at string literals, so they stay valid for the whole run of the program.
struct CarrierService {
    const char* code;
    const char* name;
};

// The carrier's service catalogue: business-type numbers of each of its nine services.
const CarrierService* carrierService(std::int32_t businessType)
{
    // Some numbers share a service: 1 and 2, 3 and 4, and 10 and 11 each give the same code and
    // name.
    static const std::map<std::int32_t, CarrierService> services = {
        {1, {"CL", "彩铃"}},
        {2, {"CL", "彩铃"}},
        {3, {"SJB", "手机报"}},
        {4, {"SJB", "手机报"}},
        {5, {"YD", "阅读"}},
        {6, {"YY", "音乐"}},
        {7, {"SP", "视频"}},
        {8, {"YX", "游戏"}},
        {9, {"DH", "动漫"}},
        {10, {"LL", "流量包"}},
        {11, {"LL", "流量包"}},
        {12, {"139", "139邮箱"}},
    };
    auto found = services.find(businessType);
    // Points into the static map, so the pointer stays valid; a number not in the map gives null.
    return found == services.end() ? nullptr : &found->second;
}

}  // namespace

std::string Utilities::errorMessage(std::int32_t code)
{
    const auto& messages = errorMessages();
    auto found = messages.find(code);
    // Unknown codes, 0 among them, give the generic text rather than an empty one.
    return found == messages.end() ? "操作失败" : found->second;
}

void Utilities::MsgBox(const std::optional<std::string>& text, const std::string& button)
{
    if (!text || text->empty()) {
        return;
    }
    // The title is fixed, and the empty weak pointer attaches no delegate to the alert.
    auto alert = UIAlertView::create("提示", *text, std::weak_ptr<UIAlertViewDelegate>{}, button);
    alert->show();
}

void Utilities::showErrorMessage(std::int32_t code)
{
    // Every code opens an alert, because errorMessage never returns an empty text.
    MsgBox(errorMessage(code));
}

void Utilities::hiddenLabel(const std::shared_ptr<UIView>& view)
{
    if (!view) {
        return;
    }
    // The lambda holds its own copy of the shared pointer, so the view stays alive while the block
    // exists; the fixed frame places the view at y -20, above the top edge.
    UIView::animateWithDuration(0.4, [view] { view->setFrame(CGRectMake(100, -20, 120, 20)); });
}

std::string Utilities::ywShareType(std::int32_t businessType)
{
    const CarrierService* service = carrierService(businessType);
    // A number not in the catalogue gives an empty code; ywShareTypeName below does the same for
    // the name.
    return service ? service->code : "";
}

std::string Utilities::ywShareTypeName(std::int32_t businessType)
{
    const CarrierService* service = carrierService(businessType);
    return service ? service->name : "";
}
