// The messages with which a run refuses a line, as the user reads them
// (UTF-8), for the tests of the language and of the runner.
#pragma once

namespace lingxi::messages {

inline constexpr char kDefault[] = "<脚本命令>或<参数>错误,请检查...";
inline constexpr char kUnknown[] = "<脚本命令>错误,请检查脚本命令或是否为英文逗号(,)";
inline constexpr char kCount[] = "脚本命令参数不对";
inline constexpr char kOffDesktop[] = "坐标错误,这个点或区域不在任何显示器上,请用获取坐标查看坐标";
inline constexpr char kRegion[] =
    "参数错误,鼠标区域点击,x1,y1,x2,y2\r\n解释:x1,y1为区域起始坐标点   x2,y2为结束坐标点\r\n"
    "结束坐标点需大于起始坐标点";
inline constexpr char kPictureName[] =
    "图片名错误,只能写文件夹<截图>里的文件名:不能带文件夹或盘符(\\ / : ..),不能含有< > \" | "
    "和控制字符,不能以点或空格结尾,不能是CON PRN AUX NUL COM1~COM9 LPT1~LPT9这些设备名"
    "(加上扩展名也不行);*和?只在找图命令里当通配符用";
inline constexpr char kRandomFields[] =
    "参数不对,当第二参数为-1时开启随机时间脚本,需加上第三和第四参数,第三和第四参数为时间间隔范围"
    "\r\n如:10,-1,1000,5000";
inline constexpr char kRandomOrder[] =
    "第三参数必须小于第四参数:\r\n如:10,-1,1000,3000\r\n表示:循环10,脚本间隔随机取1秒到3秒之间";
inline constexpr char kZero[] = "第一条命令或参数不对,因为运行次数为0,运行个锤子";
inline constexpr char kShortInterval[] =
    "第一条脚本的时间间隔必须大于0毫秒,如:10,1000表示循环10次,每条脚本间隔1秒";
inline constexpr char kHeaderTooLarge[] =
    "第一条脚本的数字超出范围,次数和时间间隔必须在-2147483648到2147483647之间,"
    "如:10,1000表示循环10次,每条脚本间隔1秒";

}  // namespace lingxi::messages
